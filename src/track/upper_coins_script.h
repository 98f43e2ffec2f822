#pragma once
// The long line of coins laid high above the track while a flight lasts, one coin per frame tick.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace ld {

class UpperCoinsScript : public engine::Component {
 public:
  static inline UpperCoinsScript* instance = nullptr;
  static constexpr float kLineStart = 100.0f;  // ahead of the runner
  static constexpr int kCoinsPerSwing = 10;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // The routine that lays the line; run by the power-up manager on its own object.
  engine::Routine CreateJetpackCoins();
  // The x of the next stretch of ten coins: the centre after a side lane, a random side lane after
  // the centre (x = 0).
  float getCoinXPos(float pos);
};

}  // namespace ld
