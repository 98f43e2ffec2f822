#pragma once
// The gem shop, opened from the character screen when the gems are short; it goes back there.
// It tells the player where gems come from, and its play button starts a run to earn them.
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct StoreScreen {
  ScreenFrame frame;
  engine::Button* play = nullptr;  // starts a run; wired by the scene
};

StoreScreen BuildStoreScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
