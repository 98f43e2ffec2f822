#include "player/player_power_manager.h"

namespace ld {

void PlayerPowerManager::Awake() {
  instance = this;
}

void PlayerPowerManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace ld
