/*
 * Carries one velocity, moveDirection, from frame to frame. The swipe handlers change the lane,
 * gravity or upward speed at once, and the next Update turns that into movement. While the game is
 * playing, Update raises the speed, rebuilds the velocity on the ground, applies gravity outside
 * flights, moves the controller and then corrects x and y on the transform. Landing after a jump
 * is handled last, so it sees the result of that move.
 */
#include "player/player_script.h"

#include <algorithm>

#include "audio/sound_fx_manager.h"
#include "core/game_manager.h"
#include "core/game_settings.h"
#include "core/my_game.h"
#include "core/selected_character.h"
#include "platform/engine/animation.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "player/player_animation_controller.h"
#include "player/player_power_manager.h"
#include "player/rising_pace.h"

namespace ld {

namespace {

engine::AudioSource* JumpSound() {
  return SoundFxManager::instance ? SoundFxManager::instance->jumpSound : nullptr;
}

engine::Animation* ModelClips(engine::GameObject* model) {
  return model ? model->GetComponent<engine::Animation>() : nullptr;
}

// A missing model or Animation skips the clip silently, and the move itself still goes through.
void PlayClip(engine::GameObject* model, const char* clip) {
  if (auto* clips = ModelClips(model)) clips->Play(clip);
}

}  // namespace

void PlayerScript::Awake() {
  instance = this;
  myTransform = &transform();
}

void PlayerScript::OnDestroy() {
  // A newer runner may already have registered itself, and its pointer must survive.
  if (instance == this) instance = nullptr;
}

void PlayerScript::Start() {
  if (magnetObject) magnetObject->SetActive(false);
  if (jetPackObject) jetPackObject->SetActive(false);
  previousLane = currentLane;
  if (!controller) controller = GetComponent<engine::CharacterController>();
  if (const GameManager* gm = GameManager::instance) {
    gravity = gm->gravity;
    speed = gm->playerStartSpeed;
    // Kept apart because speed grows during the run, while the rising pace is computed from the
    // first value.
    startSpeed_ = speed;
    risingPace_ = GameSettings::risingPace();
    if (myTransform) startZ_ = myTransform->position().z;
  } else {
    engine::LogError("PlayerScript", "no GameManager in the scene; the runner keeps still");
  }
}

void PlayerScript::Update() {
  if (MyGame::gameState != MyGame::GameState::Playing) return;
  const GameManager* gm = GameManager::instance;
  if (!gm || !controller || !myTransform) return;
  const float dt = engine::Time::deltaTime();
  const PlayerPowerManager* power = PlayerPowerManager::instance;
  const bool flying = power && power->isJetpackEnabled;

  // The bound is the constant 50, not the start speed.
  if (speed <= 50.0f) speed += 0.25f * dt;
  // Taking the larger value keeps the distance pace from undoing what the timed gain has reached.
  if (risingPace_)
    speed = std::max(speed, RisingPace::SpeedAt(startSpeed_, myTransform->position().z - startZ_));

  isGrounded = controller->isGrounded();
  // During a jump baseHeight stays at the last height on the ground.
  if (isGrounded || flying) baseHeight = myTransform->position().y;

  // In the air this is skipped and the velocity carries over, so a higher speed takes effect at
  // the next ground contact.
  if (isGrounded && !jumpJustPressed) {
    const glm::vec3 local{0.0f, 0.4f * speedBoostDueToJetPack * static_cast<float>(isJetPackActive),
                          speedBoostDueToJetPack};
    moveDirection = (myTransform->rotation() * local) * speed;
  }
  // The jump's upward speed must survive the one tick that still sees the runner on the ground.
  jumpJustPressed = false;

  if (!flying) moveDirection.y -= gravity * dt;
  // With roll gravity and frames of 0.02 s, a fall from rest gains 20 a frame and is held at 80
  // from the fourth.
  moveDirection.y = std::max(moveDirection.y, -kMaxFallSpeed);
  controller->Move(moveDirection * dt);

  glm::vec3 position = myTransform->position();
  const int lane = std::clamp(currentLane, 0, 2);
  const float targetX = gm->lanePositions[static_cast<std::size_t>(lane)];
  const float maxStep = gm->playerLeftRightSpeed * dt;
  // The last step is just the distance left, so the runner stops on the lane without swinging past
  // it.
  position.x += std::clamp(targetX - position.x, -maxStep, maxStep);
  position.y = std::clamp(position.y, 0.0f, gm->jetPackHeight);
  myTransform->SetPosition(position);

  // Asked again after Move, since isGrounded holds the answer from before it. Gravity still shows
  // here whether a roll began in the air, so it is compared before being restored.
  if (hasJumpedFromGround && controller->isGrounded()) {
    hasJumpedFromGround = false;
    // After a roll begun in the air the roll clip finishes first; its own delayed call runs next.
    if (gravity == gm->gravity && PlayerAnimationController::instance)
      PlayerAnimationController::instance->PlayRunAnimation();
    if (PlayerPowerManager::instance) PlayerPowerManager::instance->isJetPackJustTurnedOff = false;
    gravity = gm->gravity;
  }
}

void PlayerScript::ChangeLane(int step) {
  const int target = currentLane + step;
  if (target < 0 || target > 2) return;
  PlaySource(JumpSound());
  previousLane = currentLane;
  currentLane = target;
  if (isGrounded && PlayerAnimationController::instance)
    PlayerAnimationController::instance->Invoke("PlayRunAnimation", 0.2f);
}

void PlayerScript::RightSwiped() {
  ChangeLane(+1);
}

void PlayerScript::LeftSwiped() {
  ChangeLane(-1);
}

void PlayerScript::DownSwiped() {
  engine::Animation* clips = ModelClips(playerFBX);
  const PlayerPowerManager* power = PlayerPowerManager::instance;
  // No roll in the air of a flight, nor in the fall after it until the runner has landed.
  if ((clips && clips->IsPlaying("Flying_d1")) ||
      (power && (power->isJetpackEnabled || power->isJetPackJustTurnedOff)))
    return;
  PlaySource(JumpSound());
  if (controller && !controller->isGrounded()) gravity = kRollGravity;
  isRolling = true;
  PlayClip(playerFBX, SelectedCharacterIndex() == 0 ? "Roll_d1" : "Roll");
  if (auto* animator = PlayerAnimationController::instance) {
    // A call still pending from a lane change would cut the roll short.
    animator->CancelInvoke("PlayRunAnimation");
    animator->Invoke("PlayRunAnimation", 0.7f);
  }
}

void PlayerScript::UpSwiped() {
  if (!controller || !controller->isGrounded()) return;
  PlaySource(JumpSound());
  jumpJustPressed = true;
  // jumpHeight serves as an upward speed: 20 with gravity 50 leaves 19 after a frame of 0.02 s.
  moveDirection.y = GameManager::instance ? GameManager::instance->jumpHeight : 0.0f;
  if (auto* animator = PlayerAnimationController::instance)
    animator->CancelInvoke("PlayRunAnimation");
  PlayClip(playerFBX, SelectedCharacterIndex() == 0 ? "Jump_d1" : "Jump");
  hasJumpedFromGround = true;
}

}  // namespace ld
