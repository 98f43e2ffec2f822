#pragma once
// The menu's screen switcher is game code (the menu's manager drives it), kept in core/; the
// screen builders know it by these names.
#include "core/menu_screen_switcher.h"

namespace ld::scenes {

using ld::kMenuScreenCount;
using ld::MenuScreen;
using ld::MenuScreenName;
using ld::MenuScreenSwitcher;

}  // namespace ld::scenes
