#include "scenes/game_play/run_word_row.h"

#include "scenes/daily_word/daily_word_panel.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

void BuildRunWordRow(engine::Transform* hud) {
  // Below the score, the power-up bar and the counters, small enough to leave the track clear.
  constexpr float kScale = 0.72f;
  auto& place =
      ui::Element("Run Daily Word", hud, ui::kTop, {0, -300}, {600 * kScale, 120 * kScale});
  BuildDailyWordPanel(&place.transform(), kScale);
}

}  // namespace ld::scenes
