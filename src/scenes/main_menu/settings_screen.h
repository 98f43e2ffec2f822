#pragma once
// The settings screen: the shared settings panel (sound switch, music and effects volume, and the
// switches other screens add) in the screen's frame, and the game's version in its top right
// corner.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"
#include "scenes/settings_panel.h"

namespace ld::scenes {

struct SettingsScreen {
  ScreenFrame frame;
  SettingsPanel panel;
  engine::Text* version = nullptr;  // "v" and the version
};

SettingsScreen BuildSettingsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
