#include "scenes/main_menu/upgrades_screen.h"

namespace ld::scenes {

UpgradesScreen BuildUpgradesScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  UpgradesScreen screen;
  screen.frame =
      BuildScreenFrame("Upgrades Screen", canvas, "UPGRADES", switcher, {.balances = true});
  return screen;
}

}  // namespace ld::scenes
