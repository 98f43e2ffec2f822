#pragma once
// The upgrades screen: coins spent on longer power-ups. Three tracks (magnet, flights, 2x coins),
// each with its five-level bar, the next level's price and a buy button, and the notice that
// flashes when the coins are not enough; the upgrade store is wired to them.
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"
#include "store/store_managers.h"

namespace ld::scenes {

struct UpgradesScreen {
  ScreenFrame frame;
  _StoreManagers* store = nullptr;
  engine::Button* buyMagnet = nullptr;
  engine::Button* buyJetPack = nullptr;
  engine::Button* buyMultiplier = nullptr;
};

UpgradesScreen BuildUpgradesScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher);

}  // namespace ld::scenes
