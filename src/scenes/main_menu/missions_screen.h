#pragma once
// The missions board: the active mission and the one after it, large with their check marks, and
// the missions that come after them.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct MissionsScreen {
  ScreenFrame frame;
  // One line and one check mark per mission position shown, from position 0.
  std::vector<engine::Text*> lines;
  std::vector<engine::Toggle*> marks;
};

MissionsScreen BuildMissionsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
