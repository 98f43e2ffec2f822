#pragma once
// The character screen: characters and their outfits, bought with gems.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"

namespace ld::scenes {

struct CharactersScreen {
  ScreenFrame frame;
};

CharactersScreen BuildCharactersScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
