#include "scenes/main_menu/settings_screen.h"

#include "core/game_texts.h"
#include "scenes/more_settings_rows.h"

namespace ld::scenes {

SettingsScreen BuildSettingsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  SettingsScreen screen;
  screen.frame = BuildScreenFrame("Settings Screen", canvas, Texts::String(TextId::Settings),
                                  switcher, {.balances = false});
  screen.panel = BuildSettingsPanel(screen.frame.content);
  AddMoreSettingsRows(screen.panel);
  return screen;
}

}  // namespace ld::scenes
