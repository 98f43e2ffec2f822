#include "scenes/main_menu/store_screen.h"

namespace ld::scenes {

StoreScreen BuildStoreScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  StoreScreen screen;
  screen.frame = BuildScreenFrame("Store Screen", canvas, "GEM SHOP", switcher, {.balances = true});
  return screen;
}

}  // namespace ld::scenes
