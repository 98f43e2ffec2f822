#pragma once
// Where the daily word's panel sits on the main panel: a row under the title, 640 x 120
// reference pixels. The daily word fills it with its letters and its timer.
#include "platform/engine/engine.h"

namespace ld::scenes {

engine::GameObject& BuildDailyWordPlace(engine::Transform* mainPanel);

}  // namespace ld::scenes
