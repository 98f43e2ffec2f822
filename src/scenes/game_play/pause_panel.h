#pragma once
// The run's pause screen: a canvas over the HUD with the pause panel (resume, restart, main menu)
// and the resume countdown, and the PauseScreenScript wired to them.
#include "core/pause_screen_script.h"
#include "platform/engine/engine.h"

namespace ld::scenes {

struct PausePanel {
  PauseScreenScript* script = nullptr;
  engine::Button* resume = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* mainMenu = nullptr;
  engine::Button* settings = nullptr;  // null while the scene has no settings panel to open
};

// `hud` is the in-run controls' object the pause hides.
PausePanel BuildPausePanel(engine::GameObject& hud);

}  // namespace ld::scenes
