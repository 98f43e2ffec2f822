#include "scenes/main_menu/settings_screen.h"

#include <string>
#include <utility>

#include "core/game_texts.h"
#include "core/game_version.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/more_settings_rows.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

SettingsScreen BuildSettingsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  SettingsScreen screen;
  screen.frame = BuildScreenFrame("Settings Screen", canvas, Texts::String(TextId::Settings),
                                  switcher, {.balances = false});
  screen.panel = BuildSettingsPanel(screen.frame.content);
  AddMoreSettingsRows(screen.panel);
  // The game's version in the corner across from the back button (level with its middle), for a
  // player's bug report.
  std::string version = "v";
  version += kGameVersion;  // appended, not "v" + ...: GCC 12 warns falsely (-Wrestrict) on that
  screen.version = &ui::Label("Settings Screen Version", &screen.frame.root->transform(),
                              ui::kTopRight, {-24, -40}, {220, 64}, std::move(version), 26.0f,
                              menu_style::kMuted, engine::TextAnchor::MiddleRight);
  return screen;
}

}  // namespace ld::scenes
