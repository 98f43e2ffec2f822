#pragma once
// The run's pause screen: the HUD's pause button, Escape and P freeze the run (time scale 0) under
// the pause panel, from which the player resumes, restarts or leaves for the main menu. Resuming
// counts down on screen, on unscaled time, before the clock runs again, so the first frame after a
// pause never throws the runner into a train the player has not seen coming. A run that loses the
// window's focus pauses itself and resumes (with the countdown) once the focus is back, unless the
// player paused it meanwhile; one that goes to the background (minimised, or another app in front
// on a phone) waits on the pause panel for the player when the app comes back.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class PauseScreenScript : public engine::Component {
 public:
  static inline PauseScreenScript* instance = nullptr;

  // Scene references.
  engine::GameObject* Hud = nullptr;        // the in-run controls, hidden while paused
  engine::GameObject* PauseMenu = nullptr;  // the pause panel
  engine::GameObject* countdownPanel = nullptr;
  engine::Text* countdownText = nullptr;
  engine::GameObject* settingsPanel = nullptr;  // opened over the pause panel
  // What the run shows before its first press (the TAP TO START card, "GET READY"): hidden under
  // the pause panel and shown again on resuming, if the run has still not started.
  std::vector<engine::GameObject*> beforeTheStart;
  // Seconds of the resume countdown; 0 resumes at once.
  float resumeCountdown = 3.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool inBackground) override;

  void GamePause();
  void GameResume();
  void BackToMainMenu();
  void RestartGame();
  void OpenSettings();
  void CloseSettings();

  bool paused() const { return PauseMenu && PauseMenu->activeSelf(); }
  bool countingDown() const { return countdownLeft_ > 0.0f; }

  LD_NAMED_METHODS(LD_NAMED(PauseScreenScript, GamePause), LD_NAMED(PauseScreenScript, GameResume),
                   LD_NAMED(PauseScreenScript, BackToMainMenu),
                   LD_NAMED(PauseScreenScript, RestartGame),
                   LD_NAMED(PauseScreenScript, OpenSettings),
                   LD_NAMED(PauseScreenScript, CloseSettings))

 private:
  // Hides the HUD, shows the panel and stops the clock (a player's pause and the app's alike).
  void Freeze();
  void PauseForTheApp();
  void ShowCountdown();
  void EndCountdown();

  float countdownLeft_ = 0.0f;
  int shownCount_ = -1;
  bool pausedByTheApp_ = false;
  std::vector<engine::GameObject*> hiddenBeforeTheStart_;
};

}  // namespace ld
