#pragma once
// The run's interface: the in-run HUD, the tap-to-start prompt and the game-over panel, with the
// GamePlayGUI component wired to them.
#include "core/game_play_gui.h"
#include "platform/engine/engine.h"

namespace ld::scenes {

struct RunHud {
  GamePlayGUI* gui = nullptr;
  engine::GameObject* controls = nullptr;  // the in-run HUD's holder, hidden by a pause
  engine::Button* pause = nullptr;
  engine::Button* restart = nullptr;
  engine::Button* mainMenu = nullptr;
  engine::Button* doubleGems = nullptr;
};

// `objectName` is the HUD's scene object name (the host's rewarded reply is sent to it by name).
RunHud BuildRunHud(const char* objectName);

}  // namespace ld::scenes
