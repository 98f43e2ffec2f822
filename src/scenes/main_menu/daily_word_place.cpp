/*
 * Reserves a fixed slot hung from the main panel's top edge and has the daily word panel built
 * inside it.
 */
#include "scenes/main_menu/daily_word_place.h"

#include "scenes/daily_word/daily_word_panel.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

engine::GameObject& BuildDailyWordPlace(engine::Transform* mainPanel) {
  engine::GameObject& place = ui::Element("Daily Word", mainPanel, ui::kTop, {0, -392}, {640, 120});
  BuildDailyWordPanel(&place.transform());
  return place;
}

}  // namespace ld::scenes
