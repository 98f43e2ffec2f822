#pragma once
// The gem shop, opened from the character screen when the gems are short; it goes back there.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct StoreScreen {
  ScreenFrame frame;
};

StoreScreen BuildStoreScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
