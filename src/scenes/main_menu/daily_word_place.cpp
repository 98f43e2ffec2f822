#include "scenes/main_menu/daily_word_place.h"

#include "scenes/ui_kit.h"

namespace ld::scenes {

engine::GameObject& BuildDailyWordPlace(engine::Transform* mainPanel) {
  return ui::Element("Daily Word", mainPanel, ui::kTop, {0, -392}, {640, 120});
}

}  // namespace ld::scenes
