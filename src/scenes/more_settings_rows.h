#pragma once
// The settings panel's rows of switches beyond the sound (MoreSettings): fullscreen, rising pace,
// reduced motion, colour-safe palette, larger text and the language.
#include "scenes/settings_panel.h"

namespace ld::scenes {

void AddMoreSettingsRows(SettingsPanel& panel);
// The rows that make sense during a run, for the pause panel's card: fullscreen, reduced motion
// and larger text (the rising pace, the colour-safe palette and the language wait for a run's
// start or a menu).
void AddRunSettingsRows(SettingsPanel& panel);

}  // namespace ld::scenes
