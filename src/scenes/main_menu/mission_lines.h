#pragma once
// The missions board's two lines on the main panel: the active mission and the one after it, each
// with its check mark, in the place the main panel leaves for them.
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

struct MissionLines {
  engine::Text* first = nullptr;
  engine::Text* second = nullptr;
  engine::Toggle* firstMark = nullptr;
  engine::Toggle* secondMark = nullptr;
};

MissionLines BuildMissionLines(engine::GameObject& place);

}  // namespace ld::scenes
