/*
 * Start measures the camera's height and its z distance from the runner once, and LateUpdate then
 * rebuilds the position from those offsets. Sideways movement is eased, height is limited in
 * speed, and z is copied without smoothing. If no runner is found, or it has been destroyed, the
 * camera stays where it is.
 */
#include "player/camera_follow_script.h"

#include <algorithm>

#include "core/game_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"

namespace ld {

void CameraFollowScript::Start() {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  if (!player) {
    engine::LogError("CameraFollowScript", "no scene object tagged \"Player\"; the camera stays");
    return;
  }
  targetObject_ = player;
  target = &player->transform();
  const glm::vec3 own = transform().position();
  height = own.y;
  distance = own.z - target->position().z;
  currentHeight = height;
  // Has to be saved before the speed may be set to zero below; SetReducedMotion restores it from
  // here.
  swaySpeed_ = horizontalSpeed;
  // Reduced motion: the camera keeps to the middle lane instead of swaying after the runner.
  if (GameSettings::reducedMotion()) horizontalSpeed = 0.0f;
}

void CameraFollowScript::SetReducedMotion(bool reduced) {
  horizontalSpeed = reduced ? 0.0f : swaySpeed_;
  // Switched on mid-run: back over the middle lane, once, while the run waits under the pause
  // panel.
  if (reduced) currentXPos = 0.0f;
}

void CameraFollowScript::LateUpdate() {
  engine::GameObject* player = targetObject_.get();
  if (!player) return;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 targetPos = player->transform().position();

  // The share of the gap closed in this frame: speed 2 and a dt of 0.02 close 4 percent. The cap
  // at 1 keeps a long frame from overshooting the lane.
  const float t = std::min(horizontalSpeed * dt, 1.0f);
  currentXPos += (targetPos.x - currentXPos) * t;

  const PlayerScript* runner = PlayerScript::instance;
  const PlayerPowerManager* power = PlayerPowerManager::instance;
  if (runner) baseHeight = runner->baseHeight;
  const bool grounded = runner && runner->controller && runner->controller->isGrounded();
  // In a jump neither case holds, so the runner's own baseHeight is used instead of its current y.
  if (grounded || (power && power->isJetpackEnabled)) baseHeight = targetPos.y;
  if (power && power->isJetPackJustTurnedOff) baseHeight = targetPos.y;

  // With a dt of 0.02 the height moves by at most 1 unit, which spreads a large change over
  // several frames.
  const float maxStep = 50.0f * dt;
  currentBaseHeight += std::clamp(baseHeight - currentBaseHeight, -maxStep, maxStep);

  transform().SetPosition({currentXPos, currentHeight + currentBaseHeight, targetPos.z + distance});
}

}  // namespace ld
