#pragma once
// A hammer that swings out about its local y axis and back every 2 s (out in 0.3 s, held, back in
// 0.5 s, held) and knocks out the obstacles it hits: the obstacle a hit volume belongs to is
// switched off, which returns a pooled one to its pool.
#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace ld {

class HammerMovement : public engine::Component {
 public:
  float direction = 0.0f;  // the swing angle in degrees about the local y axis

  // Layers whose objects the hammer leaves alone.
  static constexpr int kSparedLayers[] = {10, 11, 12};

  void Start() override;
  void Down();
  void Up();
  void OnTriggerEnter(engine::Collider& other) override;

  // Whether a hit on this object knocks out its parent: only the tagged volumes of an obstacle
  // (train, barricade), never the root of a pooled object (its parent is the pool), never an
  // object without a parent, never a spared layer.
  static bool KnocksOut(const engine::GameObject& hit);

  LD_NAMED_METHODS(LD_NAMED(HammerMovement, Down), LD_NAMED(HammerMovement, Up))
};

}  // namespace ld
