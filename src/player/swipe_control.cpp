#include "player/swipe_control.h"

#include <charconv>

#include <cmath>
#include <numbers>
#include "platform/engine/number_chars.h"

#include "core/game_manager.h"
#include "core/my_game.h"
#include "core/pause_screen_script.h"
#include "platform/engine/animation.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "player/player_animation_controller.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"

namespace ld {

namespace {

bool ModelPlaying(std::string_view clip) {
  const PlayerAnimationController* animator = PlayerAnimationController::instance;
  return animator && animator->_animation && animator->_animation->IsPlaying(clip);
}

bool Playing() {
  return MyGame::gameState == MyGame::GameState::Playing;
}

}  // namespace

std::optional<SwipeDirection> SwipeControl::Classify(glm::vec2 start, glm::vec2 end,
                                                     float* angleOut) {
  const glm::vec2 v = end - start;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (!(length >= kMinSwipeDistance)) return std::nullopt;  // also drops NaN positions
  const float cosine = std::clamp(-v.x / length, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
  if (angleOut) *angleOut = angle;
  if (angle < 45.0f) return SwipeDirection::Left;
  if (end.y > start.y) return angle < 135.0f ? SwipeDirection::Up : SwipeDirection::Right;
  if (angle >= 135.0f) return SwipeDirection::Right;
  if (angle >= 67.5f) return SwipeDirection::Down;
  return std::nullopt;  // the band 22.5 to 45 degrees left of straight down
}

void SwipeControl::Update() {
  // A press and a release in the same frame count as a press only.
  if (engine::Input::GetMouseButtonDown(0)) {
    OnPress();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    OnRelease();
  }
}

void SwipeControl::OnPress() {
  // A press on the pause panel is the panel's: it neither starts the run nor makes a swipe with
  // its release (which may come once the panel has gone).
  if (PauseScreenScript::instance && PauseScreenScript::instance->paused()) {
    touchStartingPos = engine::Input::mousePosition();
    return;
  }
  if (MyGame::gameState == MyGame::GameState::Start && GameManager::instance)
    GameManager::instance->StartGame();
  if (!Playing()) return;
  // The press during a jump or roll of these clips is not recorded.
  if (ModelPlaying("Roll") || ModelPlaying("Jump")) return;
  const PlayerPowerManager* power = PlayerPowerManager::instance;
  if (!(power && power->isJetpackEnabled) && PlayerAnimationController::instance)
    PlayerAnimationController::instance->PlayRunAnimation();
  touchStartingPos = engine::Input::mousePosition();
}

void SwipeControl::OnRelease() {
  if (!Playing()) return;
  touchEndingPos = engine::Input::mousePosition();
  float angle = -1.0f;
  // Measured in the pixels the swipe was made in: a run recorded in a larger window and played in
  // a smaller one keeps its short swipes.
  const glm::vec2 scale = engine::Input::pointerScale();
  const std::optional<SwipeDirection> direction =
      Classify(touchStartingPos / scale, touchEndingPos / scale, &angle);
  if (direction) {
    Swiped(*direction);
  } else if (angle >= 0.0f) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, angle);
    engine::LogError("SwipeControl", std::string_view(buffer, result.ptr - buffer));
  }
}

void SwipeControl::Swiped(SwipeDirection swipedDirection) {
  PlayerScript* runner = PlayerScript::instance;
  if (!runner) return;
  switch (swipedDirection) {
    case SwipeDirection::Left:
      runner->LeftSwiped();
      break;
    case SwipeDirection::Right:
      runner->RightSwiped();
      break;
    case SwipeDirection::Down:
      if (!ModelPlaying("Roll")) runner->DownSwiped();
      break;
    case SwipeDirection::Up:
      if (!ModelPlaying("Jump")) runner->UpSwiped();
      break;
  }
}

}  // namespace ld
