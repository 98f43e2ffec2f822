#pragma once
// The main panel: the title, the balances, the big start button, a button for each other screen,
// the music switch, the daily word's place and the store links.
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"

namespace ld::scenes {

struct MainScreen {
  engine::GameObject* root = nullptr;  // the main menu panel
  engine::Text* coins = nullptr;       // the balances shown on the main panel
  engine::Text* gems = nullptr;
  engine::Button* start = nullptr;
  engine::Button* leaderboard =
      nullptr;  // wired by the scene to the games service        // "开始"
  engine::Button* musicToggle = nullptr;  // its face is filled by the sound manager's wiring
  engine::Button* rate = nullptr;
  engine::Button* moreGames = nullptr;
  engine::GameObject* dailyWord = nullptr;  // where the daily word's panel goes
  engine::GameObject* missions = nullptr;   // where the two missions of the board go
};

// The screen buttons (upgrades, characters, missions, leaderboard, settings) are wired to the
// switcher here; the rest is wired by the scene.
MainScreen BuildMainScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
