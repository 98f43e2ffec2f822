/*
 * Picks the run clip from the magnet state and the chosen character, and starts it only while the
 * game is playing.
 */
#include "player/player_animation_controller.h"

#include "core/my_game.h"
#include "core/selected_character.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"

namespace ld {

void PlayerAnimationController::Awake() {
  instance = this;
  _animation = GetComponent<engine::Animation>();
}

void PlayerAnimationController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerAnimationController::PlayRunAnimation() {
  // Cleared ahead of the checks, so a roll ends even when no clip can be played.
  if (PlayerScript::instance) PlayerScript::instance->isRolling = false;
  if (MyGame::gameState != MyGame::GameState::Playing || !_animation) return;
  if (PlayerPowerManager::instance && PlayerPowerManager::instance->isMagnetEnabled) {
    _animation->Play("RunMagnet_d1");
    return;
  }
  _animation->Play(SelectedCharacterIndex() != 0 ? "Run_d1" : "Run");
}

void PlayerAnimationController::OnMagnetDisable() {
  if (MyGame::gameState != MyGame::GameState::Playing || !_animation) return;
  // During a flight the flight clip stays; the run clip comes back at the landing.
  if (_animation->IsPlaying("Flying_d1")) return;
  // Played directly, because DisableMagnet clears isMagnetEnabled only after this call and
  // PlayRunAnimation would still choose the magnet clip.
  _animation->Play("Run");
}

}  // namespace ld
