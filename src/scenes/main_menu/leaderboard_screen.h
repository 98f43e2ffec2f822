#pragma once
// The leaderboard screen: the best runs.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct LeaderboardScreen {
  ScreenFrame frame;
};

LeaderboardScreen BuildLeaderboardScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
