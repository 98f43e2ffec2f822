#pragma once
// Places at most one power-up (or daily letter) on the track at a time, offered at every platform
// placement; the slot is freed every 10 s and when the power-up is passed or runs out.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ld {

class PowerUpGenerator : public engine::Component {
 public:
  static inline PowerUpGenerator* instance = nullptr;
  static constexpr float kClearPeriod = 10.0f;
  static constexpr float kPowerUpHeight = 2.5f;
  static constexpr float kPowerUpBack = 10.0f;
  static constexpr float kLetterHeight = 8.0f;
  static constexpr float kLetterBack = 15.0f;

  std::vector<engine::ObjectTemplate> powerUps;
  bool isPowerOnScreen = false;

  void Awake() override;
  void OnDestroy() override;

  void GenerateRandomPower(const glm::vec3& pos);
  void GeneratePowerUp();

  // The power-up placed last (empty once it is destroyed), for tests and the autopilot.
  engine::GameObject* lastPlaced() const { return lastPlaced_.get(); }

  LD_NAMED_METHODS(LD_NAMED(PowerUpGenerator, GeneratePowerUp))

 private:
  // A letter of the day's word to place instead of a power-up, if the daily challenge offers one.
  engine::GameObject* OfferedLetter();

  engine::Ref<engine::GameObject> lastPlaced_;
};

}  // namespace ld
