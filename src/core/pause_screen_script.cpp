#include "core/pause_screen_script.h"

#include <cmath>
#include <string>

#include "core/my_game.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/analytics_service.h"
#include "services/advertising_system.h"

namespace ld {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

bool RunEnded() {
  return MyGame::gameState == MyGame::GameState::GameOver;
}

}  // namespace

void PauseScreenScript::Awake() {
  instance = this;
}

void PauseScreenScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PauseScreenScript::Start() {
  instance = this;
  engine::Time::SetTimeScale(1.0f);
  SetActive(Hud, true);
  SetActive(PauseMenu, false);
  SetActive(countdownPanel, false);
  SetActive(settingsPanel, false);
}

void PauseScreenScript::Update() {
  const bool back = engine::Input::GetBackKeyDown();
  if (back || engine::Input::GetPauseKeyDown()) {
    if (paused()) {
      // The settings panel, when open, is closed first: the pause panel is under it.
      if (settingsPanel && settingsPanel->activeSelf())
        CloseSettings();
      else
        GameResume();
    } else if (RunEnded()) {
      // Nothing left to pause: the back key leaves, as the game-over panel's main-menu button does.
      if (back) engine::SceneManager::LoadScene("Main Menu");
    } else {
      GamePause();
    }
  }
  if (countingDown()) {
    countdownLeft_ -= engine::Time::unscaledDeltaTime();
    if (countdownLeft_ > 0.0f)
      ShowCountdown();
    else
      EndCountdown();
  }
}

void PauseScreenScript::GamePause() {
  AdvertisingSystem::ADShowNative();
  services::RecordDesignEvent("Game Pause ");
  pausedByTheApp_ = false;
  Freeze();
}

void PauseScreenScript::Freeze() {
  // The start card goes from under the panel (once: a second freeze keeps the first's list).
  for (engine::GameObject* object : beforeTheStart)
    if (object && object->activeSelf()) {
      hiddenBeforeTheStart_.push_back(object);
      object->SetActive(false);
    }
  SetActive(Hud, false);
  SetActive(PauseMenu, true);
  countdownLeft_ = 0.0f;
  SetActive(countdownPanel, false);
  engine::Time::SetTimeScale(0.0f);
}

void PauseScreenScript::PauseForTheApp() {
  // Only a run in progress (or about to go on) has something to lose; nobody is looking, so no
  // advert is asked for and no pause is counted: the player did not choose it.
  if (paused() || MyGame::gameState != MyGame::GameState::Playing) return;
  engine::Log("PauseScreenScript", "the app is not in front: the run pauses");
  pausedByTheApp_ = true;
  Freeze();
}

void PauseScreenScript::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    PauseForTheApp();
  } else if (pausedByTheApp_ && paused() && !engine::Application::isInBackground()) {
    GameResume();
  }
}

void PauseScreenScript::OnApplicationPause(bool inBackground) {
  if (!inBackground) return;
  PauseForTheApp();
  // Back from the background the player may not be ready (the phone is coming out of a pocket, a
  // call has just ended): the run waits on the pause panel, as after a pause of their own, and
  // goes on with the countdown when they resume. A focus lost and regained resumes by itself.
  pausedByTheApp_ = false;
}

void PauseScreenScript::GameResume() {
  pausedByTheApp_ = false;
  SetActive(settingsPanel, false);
  SetActive(PauseMenu, false);
  SetActive(Hud, true);
  const bool beforeTheStart = MyGame::gameState == MyGame::GameState::Start;
  for (engine::GameObject* object : hiddenBeforeTheStart_)
    if (beforeTheStart) SetActive(object, true);
  hiddenBeforeTheStart_.clear();
  if (engine::Time::timeScale() > 0.0f) return;  // not frozen: nothing to count down
  if (beforeTheStart) {
    // Nothing moves before the first press: back to the card at once, without a countdown.
    EndCountdown();
    return;
  }
  countdownLeft_ = resumeCountdown;
  if (countingDown())
    ShowCountdown();
  else
    EndCountdown();
}

void PauseScreenScript::ShowCountdown() {
  SetActive(countdownPanel, true);
  const int count = static_cast<int>(std::ceil(countdownLeft_));
  if (count == shownCount_ || !countdownText) return;
  shownCount_ = count;
  countdownText->text = std::to_string(count);
}

void PauseScreenScript::EndCountdown() {
  countdownLeft_ = 0.0f;
  shownCount_ = -1;
  SetActive(countdownPanel, false);
  engine::Time::SetTimeScale(1.0f);
  engine::Log("PauseScreenScript", "the run goes on");
}

void PauseScreenScript::BackToMainMenu() {
  AdvertisingSystem::ADShowNative();
  // The time scale stays frozen: the main menu's start sets it again.
  engine::SceneManager::LoadScene(0);
}

void PauseScreenScript::RestartGame() {
  AdvertisingSystem::ADShowTable();
  services::RecordDesignEvent("Game Restart ");
  engine::SceneManager::LoadScene(1);
}

void PauseScreenScript::OpenSettings() {
  if (!settingsPanel) {
    engine::Log("PauseScreenScript", "no settings panel in this scene");
    return;
  }
  SetActive(settingsPanel, true);
}

void PauseScreenScript::CloseSettings() {
  SetActive(settingsPanel, false);
}

}  // namespace ld
