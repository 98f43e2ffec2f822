#pragma once
// The character screen: the character on display as a 3D model between two paging buttons, its
// name, its outfit panel of swatches, and the main button (a price with the gem icon, or "开始").
#include "platform/engine/engine.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/screen_frame.h"
#include "store/player_selection.h"

namespace ld::scenes {

struct CharactersScreen {
  ScreenFrame frame;
  PlayerSelection* selection = nullptr;
  engine::Button* buy = nullptr;  // the main button
  engine::Button* next = nullptr;
  engine::Button* previous = nullptr;
};

// `store` is the shop panel opened when the gems are short for a character.
CharactersScreen BuildCharactersScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher,
                                       engine::GameObject* store = nullptr);

}  // namespace ld::scenes
