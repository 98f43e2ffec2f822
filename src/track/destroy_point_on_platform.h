#pragma once
// On a child of every platform near its far end: once it is behind the main camera, the platform
// counts as passed and moves to the front of the chain.
#include "platform/engine/component.h"

namespace ld {

class DestroyPointOnPlatform : public engine::Component {
 public:
  static constexpr float kCheckPeriod = 1.0f;

  void Start() override;
  void CheckForCameraPosition();

  LD_NAMED_METHODS(LD_NAMED(DestroyPointOnPlatform, CheckForCameraPosition))
};

}  // namespace ld
