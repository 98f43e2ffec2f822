#pragma once
// The run's pause screen: a canvas over the HUD with the pause panel
// (resume, restart, main menu, settings), the settings over it, and the resume countdown, with the
// PauseScreenScript wired to them.
#include "core/pause_screen_script.h"
#include "platform/engine/engine.h"

namespace ld::scenes {

struct PausePanel {
  PauseScreenScript* script = nullptr;
  engine::Button* resume = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* mainMenu = nullptr;
  engine::Button* settings = nullptr;  // opens the settings over the panel
};

// `hud` is the in-run controls' object the pause hides.
PausePanel BuildPausePanel(engine::GameObject& hud);

}  // namespace ld::scenes
