/*
 * Spins the coin each frame and, once a trigger touch has set moveCoinTowardsPlayer, steps it
 * toward the runner's current position. The flag outlasts the magnet and stays set until the coin
 * is disabled, so a reused coin does not set off by itself.
 */
#include "track/coin_script.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"

namespace ld {

void CoinScript::Start() {
  moveCoinTowardsPlayer = false;
}

void CoinScript::Update() {
  const float dt = engine::Time::deltaTime();
  // A spin of 120 to 179 degrees a second, with a jitter.
  const float degrees = static_cast<float>(engine::Random::Range(120, 180)) * dt;
  engine::Transform& t = transform();
  t.localRotation = t.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
  if (!moveCoinTowardsPlayer || !coinRenderer || !PlayerScript::instance) return;
  const auto* renderer = coinRenderer->GetComponent<engine::MeshRenderer>();
  // A chasing coin waits in place while its renderer is not visible; the flag is kept.
  if (!renderer || !renderer->isVisible()) return;
  const glm::vec3 from = t.position();
  const glm::vec3 to = PlayerScript::instance->transform().position();
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  const float step = speed * dt;
  // At speed 75 and a 0.02 s frame the step is 1.5: from 6 away the coin covers a quarter of
  // delta, from 1 away it lands exactly.
  t.SetPosition(distance <= step || distance <= 0.0f ? to : from + delta * (step / distance));
}

void CoinScript::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("CoinCollector")) return;
  if (PlayerPowerManager::instance && PlayerPowerManager::instance->isMagnetEnabled)
    moveCoinTowardsPlayer = true;
}

void CoinScript::OnDisable() {
  moveCoinTowardsPlayer = false;
}

}  // namespace ld
