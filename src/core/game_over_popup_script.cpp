/*
 * Places itself and writes the score once, in Start, so the text holds the HUD's score of that
 * moment and does not follow later changes. Both buttons leave by loading a scene, either the
 * active one again or the main menu.
 */
#include "core/game_over_popup_script.h"

#include <string>

#include "core/game_play_gui.h"
#include "core/game_texts.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace ld {

void GameOverPopupScript::Awake() {
  instance = this;
}

void GameOverPopupScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameOverPopupScript::Start() {
  displayPosition = {-50.0f, 0.0f, 0.0f};
  transform().SetPosition(displayPosition);
  // The position is set before this check, so a popup without a score text is still placed.
  if (!scoreText) {
    engine::LogError("GameOverPopupScript", "no score text to show the score in");
    return;
  }
  const GamePlayGUI* hud = GamePlayGUI::instance;
  if (!hud) engine::LogError("GameOverPopupScript", "no run HUD: the score shows 0");
  scoreText->text = Texts::String(TextId::PopupScore) + std::to_string(hud ? hud->score : 0);
}

void GameOverPopupScript::RestartButtonClicked() {
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void GameOverPopupScript::MainMenuButtonClicked() {
  engine::SceneManager::LoadScene("Main Menu");
}

}  // namespace ld
