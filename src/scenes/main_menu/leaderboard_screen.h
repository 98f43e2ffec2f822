#pragma once
// The leaderboard screen: the player's best runs, best first, with the day of each; a note while
// there are none; and a way to sign out of the games service.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"
#include "services/game_center_screens.h"

namespace ld::scenes {

struct LeaderboardScreen {
  ScreenFrame frame;
  engine::Text* title = nullptr;
  engine::Text* emptyNote = nullptr;
  std::vector<GameCenterScreens::Row> rows;  // ten, hidden until filled
  engine::Button* signOut = nullptr;
};

LeaderboardScreen BuildLeaderboardScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
