#pragma once
// The settings panel's switches beyond the sound: fullscreen, the rising pace, reduced motion, the
// colour-safe palette, larger text and the language. Each press flips its setting (GameSettings,
// or the window's fullscreen state) and shows the new state on the switch.
#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace ld {

class MoreSettings : public engine::Component {
 public:
  engine::Text* fullscreenState = nullptr;
  engine::Text* risingPaceState = nullptr;
  engine::Text* reducedMotionState = nullptr;
  engine::Text* colourSafeState = nullptr;
  engine::Text* largeTextState = nullptr;
  engine::Text* languageState = nullptr;

  void OnEnable() override;  // the saved states, whenever the panel shows
  void ToggleFullscreen();
  void ToggleRisingPace();
  void ToggleReducedMotion();
  void ToggleColourSafe();
  void ToggleLargeText();
  // Switches between the two languages; the menu is built again in the new one.
  void ToggleLanguage();
  void ShowStates();

  // Puts the saved settings that act on the whole interface into effect (the text size); the
  // scenes call it as they are built.
  static void Apply();

  LD_NAMED_METHODS(LD_NAMED(MoreSettings, ToggleFullscreen),
                   LD_NAMED(MoreSettings, ToggleRisingPace),
                   LD_NAMED(MoreSettings, ToggleReducedMotion),
                   LD_NAMED(MoreSettings, ToggleColourSafe),
                   LD_NAMED(MoreSettings, ToggleLargeText), LD_NAMED(MoreSettings, ToggleLanguage))
};

}  // namespace ld
