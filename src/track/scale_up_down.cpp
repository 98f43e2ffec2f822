/*
 * ScaleUp and ScaleDown each start a half-second tween and schedule the other for its end, a loop
 * that Start enters after one second.
 */
#include "track/scale_up_down.h"

#include "platform/engine/tween.h"

namespace ld {

void ScaleUpDown::Start() {
  Invoke("ScaleUp", 1.0f);
}

void ScaleUpDown::ScaleUp() {
  engine::Tween::ScaleTo(gameObject(), glm::vec3(1.0f), 0.5f);
  Invoke("ScaleDown", 0.5f);
}

void ScaleUpDown::ScaleDown() {
  engine::Tween::ScaleTo(gameObject(), glm::vec3(0.2f), 0.5f);
  Invoke("ScaleUp", 0.5f);
}

}  // namespace ld
