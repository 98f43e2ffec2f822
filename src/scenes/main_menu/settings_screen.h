#pragma once
// The settings screen: sound and the other switches.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct SettingsScreen {
  ScreenFrame frame;
};

SettingsScreen BuildSettingsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
