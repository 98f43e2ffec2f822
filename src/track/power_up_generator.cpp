/*
 * Guards a single slot with isPowerOnScreen: GenerateRandomPower does nothing while it is set, and
 * otherwise sets it and places the daily letter on offer or, without one, a copy of a random
 * template. The repeating GeneratePowerUp call places nothing; it only clears the flag so that a
 * later offer can succeed.
 */
#include "track/power_up_generator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "progress/daily_challenge_manager.h"
#include "track/block_script.h"

namespace ld {

void PowerUpGenerator::Awake() {
  instance = this;
  InvokeRepeating("GeneratePowerUp", 0.0f, kClearPeriod);
}

void PowerUpGenerator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PowerUpGenerator::GeneratePowerUp() {
  isPowerOnScreen = false;
}

engine::GameObject* PowerUpGenerator::OfferedLetter() {
  return _DailyChallengeManager::Instance ? _DailyChallengeManager::Instance->GetAlphabet()
                                          : nullptr;
}

void PowerUpGenerator::GenerateRandomPower(const glm::vec3& pos) {
  if (isPowerOnScreen) return;
  isPowerOnScreen = true;
  const float x = LaneX(engine::Random::Range(0, 2));
  if (engine::GameObject* letter = OfferedLetter()) {
    // RePosition passes the far end plus 10 in z, so a letter, 15 back, lands 5 before that end,
    // and a power-up, 10 back, exactly on it.
    letter->transform().SetPosition({x, pos.y + kLetterHeight, pos.z - kLetterBack});
    lastPlaced_ = letter;
    return;
  }
  if (powerUps.empty()) {
    engine::LogError("PowerUpGenerator", "no power-up templates");
    return;
  }
  const auto& tmpl =
      powerUps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(powerUps.size())))];
  engine::GameObject& copy =
      engine::Instantiate(tmpl, glm::vec3(x, pos.y + kPowerUpHeight, pos.z - kPowerUpBack),
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  lastPlaced_ = &copy;
}

}  // namespace ld
