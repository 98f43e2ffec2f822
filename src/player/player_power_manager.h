#pragma once
// Timed power-ups of the runner: magnet, flights (jetpack, boom stick, unicorn) and the score
// multiplier. The flags are read by the runner, the swipe input, the camera and the HUD.
#include "platform/engine/component.h"

namespace ld {

class PlayerPowerManager : public engine::Component {
 public:
  static inline PlayerPowerManager* instance = nullptr;

  bool isMagnetEnabled = false;
  bool isJetpackEnabled = false;  // any of the three flights
  bool isScoreMultiplierEnabled = false;
  bool isJetPackJustTurnedOff = false;  // a flight ended and the runner has not landed yet

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ld
