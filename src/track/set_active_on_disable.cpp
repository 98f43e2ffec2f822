/*
 * Polls the target each frame and reactivates it when its own flag is off. If the inactive target
 * is one of the runner's rides, the pointer is cleared instead, which ends the polling and keeps
 * the warning from repeating every frame.
 */
#include "track/set_active_on_disable.h"

#include "platform/engine/log.h"
#include "player/player_script.h"

namespace ld {

bool SetActiveOnDisable::IsRideObject(const engine::GameObject* object) {
  const PlayerScript* runner = PlayerScript::instance;
  return object && runner &&
         (object == runner->jetPackObject || object == runner->boomStickObject ||
          object == runner->unicorn);
}

void SetActiveOnDisable::Update() {
  if (!BoomStick || BoomStick->activeSelf()) return;
  if (IsRideObject(BoomStick)) {
    engine::LogWarning("SetActiveOnDisable", "'" + gameObject().name + "' is wired to the ride '" +
                                                 BoomStick->name + "'; left alone");
    BoomStick = nullptr;
    return;
  }
  BoomStick->SetActive(true);
}

}  // namespace ld
