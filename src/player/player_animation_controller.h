#pragma once
// Returns the runner's model to its running clip (plain, or with the magnet) after jumps, rolls and
// flights.
#include "platform/engine/animation.h"
#include "platform/engine/component.h"

namespace ld {

class PlayerAnimationController : public engine::Component {
 public:
  static inline PlayerAnimationController* instance = nullptr;

  engine::Animation* _animation = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void PlayRunAnimation();
  void OnMagnetDisable();

  LD_NAMED_METHODS(LD_NAMED(PlayerAnimationController, PlayRunAnimation),
                   LD_NAMED(PlayerAnimationController, OnMagnetDisable))
};

}  // namespace ld
