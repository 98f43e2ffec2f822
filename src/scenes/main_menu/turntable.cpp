/*
 * Turns its object a little on each update, in proportion to the frame's time.
 */
#include "scenes/main_menu/turntable.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace ld::scenes {

void Turntable::Update() {
  const float angle = glm::radians(degreesPerSecond * engine::Time::deltaTime());
  engine::Transform& t = transform();
  // Multiplying on the right applies the step in the object's own space.
  t.localRotation = t.localRotation * glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace ld::scenes
