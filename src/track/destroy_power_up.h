#pragma once
// On a child of every power-up: once it is behind the main camera the power-up is removed and the
// slot freed for the next one.
#include "platform/engine/component.h"

namespace ld {

class DestroyPowerUp : public engine::Component {
 public:
  static constexpr float kCheckPeriod = 1.0f;

  void Start() override;
  void CheckForCameraPosition();

  LD_NAMED_METHODS(LD_NAMED(DestroyPowerUp, CheckForCameraPosition))
};

}  // namespace ld
