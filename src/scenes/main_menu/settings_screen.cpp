#include "scenes/main_menu/settings_screen.h"

namespace ld::scenes {

SettingsScreen BuildSettingsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  SettingsScreen screen;
  screen.frame =
      BuildScreenFrame("Settings Screen", canvas, "SETTINGS", switcher, {.balances = false});
  screen.panel = BuildSettingsPanel(screen.frame.content);
  return screen;
}

}  // namespace ld::scenes
