#pragma once
// The daily word on the run's HUD: its letter row under the counters, green as letters are
// collected, and the countdown once the word is complete.
#include "platform/engine/engine.h"

namespace ld::scenes {

void BuildRunWordRow(engine::Transform* hud);

}  // namespace ld::scenes
