#pragma once
// The daily word's two panels in one place: the row of letter tiles (grey missing, green
// collected) while the word is open, and the countdown to the next word once it is complete,
// with the daily challenge manager (an object of its own) wired to them. The main menu and the
// run's HUD each build one.
#include "platform/engine/engine.h"
#include "progress/daily_challenge_manager.h"

namespace ld::scenes {

// 600 x 120 reference pixels; `place` is the rect it fills (scaled to fit its width).
_DailyChallengeManager& BuildDailyWordPanel(engine::Transform* place, float scale = 1.0f);

}  // namespace ld::scenes
