#pragma once
// Keeps the camera behind the runner: z locked, x eased after lane changes, height following the
// runner's standing (or flying) height without bobbing on jumps.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace ld {

class CameraFollowScript : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float distance = 0.0f;
  float height = 0.0f;
  float currentHeight = 0.0f;
  float horizontalSpeed = 2.0f;
  float currentXPos = 0.0f;
  float currentBaseHeight = 0.0f;
  float baseHeight = 0.0f;

  void Start() override;
  void LateUpdate() override;
  // Reduced motion: the camera keeps to the middle lane; off again, it follows the runner over at
  // the scene's speed.
  void SetReducedMotion(bool reduced);

 private:
  float swaySpeed_ = 2.0f;                        // horizontalSpeed as the scene gave it
  engine::Ref<engine::GameObject> targetObject_;  // the runner may be destroyed before the camera
};

}  // namespace ld
