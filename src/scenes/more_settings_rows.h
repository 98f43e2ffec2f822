#pragma once
// The settings panel's rows of switches beyond the sound (MoreSettings): fullscreen, rising pace,
// reduced motion, colour-safe palette, larger text and the language.
#include "scenes/settings_panel.h"

namespace ld::scenes {

void AddMoreSettingsRows(SettingsPanel& panel);

}  // namespace ld::scenes
