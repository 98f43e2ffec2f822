#pragma once
// The leaderboard screen: the player's best runs, best first, with the day of each; a note while
// there are none; and a way to sign out of the games service. With a world leaderboard, the
// world's top ten of all time or of the week (two tabs), with names, and the player's own rank.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"
#include "services/game_center_screens.h"
#include "services/world_board_screen.h"

namespace ld::scenes {

struct LeaderboardScreen {
  ScreenFrame frame;
  engine::Text* title = nullptr;
  engine::Text* emptyNote = nullptr;
  std::vector<GameCenterScreens::Row> rows;  // ten, hidden until filled
  engine::Button* signOut = nullptr;
  // The world view: its tabs and heads, its rows (name and all), and the own-rank line.
  engine::GameObject* worldParts = nullptr;
  engine::GameObject* localParts = nullptr;
  engine::Button* allTimeTab = nullptr;
  engine::Button* weekTab = nullptr;
  std::vector<WorldBoardScreen::Row> worldRows;
  engine::Text* ownRank = nullptr;
  // The player's name on the world board, and its editor (BoardNameEditor).
  engine::GameObject* nameRow = nullptr;
  engine::Text* nameText = nullptr;
  engine::Button* nameChange = nullptr;
  engine::Text* nameChangeLabel = nullptr;
  engine::GameObject* namePicker = nullptr;
  engine::Button* placeLeft = nullptr;
  engine::Button* letterUp = nullptr;
  engine::Button* letterDown = nullptr;
  engine::Button* placeRight = nullptr;
  engine::Text* nameRule = nullptr;
};

LeaderboardScreen BuildLeaderboardScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
