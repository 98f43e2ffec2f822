#pragma once
// The main menu's side of the games service on a machine where the service has no screens of its
// own: the sign-in question, a small card over the menu that the player accepts or refuses (the
// back key refuses), and the leaderboard screen, filled with the board the service hands over.
// Installed as the service's screens while the menu lives; a question still open when the menu
// goes is answered "no".
#include <functional>
#include <vector>

#include "core/menu_screen_switcher.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/services/games_service_ui.h"

namespace ld {

class GameCenterScreens : public engine::Component, public services::GamesServiceUi {
 public:
  static inline GameCenterScreens* instance = nullptr;

  engine::GameObject* signInPrompt = nullptr;  // hidden until a sign-in is asked for
  MenuScreenSwitcher* screens = nullptr;       // shows the leaderboard screen
  engine::Text* boardTitle = nullptr;
  engine::Text* emptyNote = nullptr;  // shown when the board has no scores yet
  struct Row {
    engine::GameObject* root = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* score = nullptr;
    engine::Text* date = nullptr;
  };
  std::vector<Row> rows;

  // True while the sign-in question is on screen (the menu's back key is the question's then).
  static bool promptShowing();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The leaderboard button: through the games service front, signing in first when needed.
  void OpenLeaderboard();
  void AcceptSignIn();
  void RefuseSignIn();
  // Signs out and goes back to the main panel; the next leaderboard asks again.
  void SignOut();

  void AskToSignIn(std::function<void(bool accepted)> answer) override;
  void ShowLeaderboard(const services::Leaderboard& board) override;

  LD_NAMED_METHODS(LD_NAMED(GameCenterScreens, OpenLeaderboard),
                   LD_NAMED(GameCenterScreens, AcceptSignIn),
                   LD_NAMED(GameCenterScreens, RefuseSignIn), LD_NAMED(GameCenterScreens, SignOut))

 private:
  void Answer(bool accepted);
  std::function<void(bool)> answer_;
};

}  // namespace ld
