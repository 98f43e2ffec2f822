#pragma once
// A small prop that vanishes when something touches it, or grows when the magnet's reach (the
// "CoinCollector" volume) touches it, and comes back small 5 s later.
#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace ld {

class ActionOnCollision : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OrignalPos();

  LD_NAMED_METHODS(LD_NAMED(ActionOnCollision, OrignalPos))
};

}  // namespace ld
