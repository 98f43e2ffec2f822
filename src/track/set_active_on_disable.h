#pragma once
// Keeps an object active: switches it back on whenever it is found off.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

class SetActiveOnDisable : public engine::Component {
 public:
  engine::GameObject* BoomStick = nullptr;  // the object kept active

  void Update() override;

  // A power-up's ride (jetpack, boom stick, unicorn) is shown and hidden by the power-ups alone:
  // keeping one active would leave it on the runner after its flight.
  static bool IsRideObject(const engine::GameObject* object);
};

}  // namespace ld
