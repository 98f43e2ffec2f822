#include "scenes/main_menu/missions_screen.h"

namespace ld::scenes {

MissionsScreen BuildMissionsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  MissionsScreen screen;
  screen.frame =
      BuildScreenFrame("Missions Screen", canvas, "MISSIONS", switcher, {.balances = false});
  return screen;
}

}  // namespace ld::scenes
