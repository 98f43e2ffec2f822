#pragma once
// The main menu's colours and button faces, shared by its screens.
#include <glm/glm.hpp>

#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes::menu_style {

inline const glm::vec4 kBackdrop = kit::Rgb(0x141b33, 0.90f);  // behind a screen's contents
inline const glm::vec4 kCard = kit::Rgb(0x1b2540, 0.96f);      // a panel on a screen
inline const glm::vec4 kRow = kit::Rgb(0x2a3a66);              // a row inside a card
inline const glm::vec4 kTitle = kit::Rgb(0xffd45e);            // screen titles
inline const glm::vec4 kText{1.0f};
inline const glm::vec4 kMuted = kit::Rgb(0xa9b8e0);  // hints and secondary labels
inline const glm::vec4 kBackButton = kit::Rgb(0x33496f);
inline const glm::vec4 kStart = kit::Rgb(0x3fbf5f);  // the big start button
inline const glm::vec4 kNav = kit::Rgb(0x2f80ed);    // buttons that open a screen
inline const glm::vec4 kConfirm = kit::Rgb(0xe8372c);
inline const ui::ButtonFace kFlat{.cornerRadius = 24.0f, .lip = false};

}  // namespace ld::scenes::menu_style
