/*
 * Adds a turn of speed degrees to the local rotation and normalises the result, so rounding errors
 * do not build up in the quaternion.
 */
#include "track/rotation_script.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/transform.h"

namespace ld {

void RotationScript::FixedUpdate() {
  if (!rotate) return;
  engine::Transform& t = transform();
  t.localRotation =
      glm::normalize(t.localRotation * glm::angleAxis(glm::radians(speed), glm::vec3(0, 0, 1)));
}

}  // namespace ld
