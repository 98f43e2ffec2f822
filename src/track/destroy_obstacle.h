#pragma once
// On a child of a pooled object (and of a block): once the child is behind the main camera, its
// parent is deactivated, which returns a pooled object to its pool.
#include "platform/engine/component.h"

namespace ld {

class DestroyObstacle : public engine::Component {
 public:
  static constexpr float kCheckPeriod = 1.0f;

  void Start() override;
  void CheckForCameraPosition();

  LD_NAMED_METHODS(LD_NAMED(DestroyObstacle, CheckForCameraPosition))
};

// True when a world z is behind the main camera (strictly); false without a camera.
bool IsBehindMainCamera(float worldZ);

}  // namespace ld
