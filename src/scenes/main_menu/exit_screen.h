#pragma once
// The exit panel behind the back key: "quit?" with a confirm button and a way back.
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"

namespace ld::scenes {

struct ExitScreen {
  engine::GameObject* root = nullptr;  // the exit menu panel
  engine::Button* confirm = nullptr;   // quits; wired by the scene
  engine::Button* back = nullptr;      // back to the main panel (wired here)
};

ExitScreen BuildExitScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
