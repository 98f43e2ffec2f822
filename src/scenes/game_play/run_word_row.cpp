#include "scenes/game_play/run_word_row.h"

#include "scenes/daily_word/daily_word_panel.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

void BuildRunWordRow(engine::Transform* hud) {
  // Under the coin and gem counters, over the sky: small enough to leave the track ahead clear,
  // and no wider than the room right of the power-up bar; at that its title still reads on a
  // small phone.
  constexpr float kScale = 0.65f;
  auto& place =
      ui::Element("Run Daily Word", hud, ui::kTopRight, {-22, -194}, {600 * kScale, 120 * kScale});
  BuildDailyWordPanel(&place.transform(), kScale);
}

}  // namespace ld::scenes
