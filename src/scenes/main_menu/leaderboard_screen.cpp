#include "scenes/main_menu/leaderboard_screen.h"

namespace ld::scenes {

LeaderboardScreen BuildLeaderboardScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  LeaderboardScreen screen;
  screen.frame =
      BuildScreenFrame("Leaderboard Screen", canvas, "LEADERBOARD", switcher, {.balances = false});
  return screen;
}

}  // namespace ld::scenes
