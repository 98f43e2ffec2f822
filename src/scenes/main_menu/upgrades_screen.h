#pragma once
// The upgrades screen: coins spent on longer power-ups.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct UpgradesScreen {
  ScreenFrame frame;
};

UpgradesScreen BuildUpgradesScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
