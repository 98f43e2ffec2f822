#pragma once
// What a games service with no screens of its own (the desktop stand-in) shows through the game:
// the question whether to sign in, and a leaderboard. The main menu installs one while it lives;
// with none installed the stand-in answers sign-ins by its own setting and shows nothing.
#include <functional>

#include "platform/services/games_service.h"

namespace ld::services {

class GamesServiceUi {
 public:
  virtual ~GamesServiceUi() = default;
  // Asks the player; `answer` is called once, on the main thread, with the player's choice (false
  // too when the question goes away unanswered).
  virtual void AskToSignIn(std::function<void(bool accepted)> answer) = 0;
  // Shows a loaded leaderboard (its title and its scores, best first).
  virtual void ShowLeaderboard(const Leaderboard& board) = 0;
};

// Not owned; null when none is installed.
GamesServiceUi* CurrentGamesServiceUi();
void SetCurrentGamesServiceUi(GamesServiceUi* ui);

}  // namespace ld::services
