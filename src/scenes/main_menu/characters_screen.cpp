#include "scenes/main_menu/characters_screen.h"

namespace ld::scenes {

CharactersScreen BuildCharactersScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  CharactersScreen screen;
  screen.frame =
      BuildScreenFrame("Characters Screen", canvas, "CHARACTERS", switcher, {.balances = true});
  return screen;
}

}  // namespace ld::scenes
