#pragma once
// The settings panel, built into any parent rect: the main menu's settings screen and the run's
// pause panel use the same one. A card of rows from the top: the sound switch, the music volume
// and the effects volume; further rows (more switches) go below with AddSettingsSwitch, in the
// order they are added.
#include <string>

#include "core/settings_menu.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

struct SettingsPanel {
  engine::GameObject* root =
      nullptr;                   // the card: the parent's width, from its top, as tall as its rows
  SettingsMenu* menu = nullptr;  // on the card; shows the saved state when the card shows
  engine::Button* soundSwitch = nullptr;
  engine::Slider* musicVolume = nullptr;
  engine::Slider* effectsVolume = nullptr;
  float nextRowTop = 0.0f;  // reference pixels from the card's top to the next row
};

struct SettingsSwitch {
  engine::Button* button = nullptr;  // on the row's right
  engine::Text* state = nullptr;     // the button's text ("ON", "OFF", a choice)
  engine::Text* label = nullptr;     // the row's name on the left
};

// Rows are laid out for a parent at least 560 reference pixels wide; the three built-in rows take
// about 460 pixels of height, each further switch row 108.
SettingsPanel BuildSettingsPanel(engine::Transform* parent);

// A row with a label on the left and a button on the right, below the rows so far. The caller
// wires the button and sets the state text.
SettingsSwitch AddSettingsSwitch(SettingsPanel& panel, const std::string& name,
                                 const std::string& label);

}  // namespace ld::scenes
