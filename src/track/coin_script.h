#pragma once
// A coin: spins, and flies to the runner once the magnet's reach has touched it while the magnet
// ran.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

class CoinScript : public engine::Component {
 public:
  engine::GameObject* coinRenderer = nullptr;
  float speed = 75.0f;
  bool moveCoinTowardsPlayer = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;
};

}  // namespace ld
