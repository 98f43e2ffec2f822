#pragma once
// The selected character on the main screen, jogging on the spot in the outfit it wears; a press
// on it opens the character screen (a 3D button).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "scenes/main_menu/menu_screen_switcher.h"

namespace ld::scenes {

// Shows the figure of the stored selected character each time it is shown.
class MenuCharacterModel : public engine::Component {
 public:
  std::vector<engine::GameObject*> figures;  // by character number

  void OnEnable() override;
};

// Builds the model in the 3D stage, between the daily word and the start button.
engine::GameObject& BuildMenuCharacterModel(MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
