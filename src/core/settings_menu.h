#pragma once
// The settings panel's behaviour, the same on the main menu and on the run's pause panel: the sound
// switch (the menu's own toggle logic where the menu's sound manager lives, else the saved flag
// applied to the run's sources at once) and the music and effects volume sliders, saved as they
// move and heard at once. The panel shows the saved state each time it is shown.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace ld {

class SettingsMenu : public engine::Component {
 public:
  engine::Text* soundState = nullptr;  // "ON" / "OFF" on the switch
  engine::Image* soundIcon = nullptr;
  std::shared_ptr<const engine::Texture> soundOnSprite;
  std::shared_ptr<const engine::Texture> soundOffSprite;
  engine::Slider* musicVolume = nullptr;
  engine::Slider* effectsVolume = nullptr;
  engine::Text* musicValue = nullptr;  // "80%"
  engine::Text* effectsValue = nullptr;

  void OnEnable() override;

  void ToggleSound();
  void MusicVolumeChanged();
  void EffectsVolumeChanged();
  // Shows the saved state: the switch, both sliders and their percentages.
  void Refresh();

  LD_NAMED_METHODS(LD_NAMED(SettingsMenu, ToggleSound), LD_NAMED(SettingsMenu, MusicVolumeChanged),
                   LD_NAMED(SettingsMenu, EffectsVolumeChanged), LD_NAMED(SettingsMenu, Refresh))

 private:
  static void ApplyVolumes();
};

}  // namespace ld
