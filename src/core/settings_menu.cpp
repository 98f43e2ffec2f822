/*
 * Keeps the settings panel, the saved sound settings and whichever sound managers exist in step. A
 * control's handler saves its change, has the managers apply it, then rewrites the label from the
 * saved setting. Widgets and managers are checked for null before use, so a panel may leave some
 * out.
 */
#include "core/settings_menu.h"

#include <cmath>
#include <string>

#include "audio/sound_fx_manager.h"
#include "audio/sound_manager.h"
#include "audio/sound_settings.h"
#include "core/game_texts.h"

namespace ld {
namespace {

std::string Percent(float level) {
  // Rounds instead of truncating: 0.798 shows as 80%, not 79%.
  return std::to_string(static_cast<int>(std::lround(level * 100.0f))) + "%";
}

}  // namespace

void SettingsMenu::OnEnable() {
  Refresh();
}

void SettingsMenu::ToggleSound() {
  if (_SoundManager* menu = _SoundManager::instance) {
    // On the main menu the switch is the menu's own toggle, label and all.
    menu->Mute_Resume_Music();
  } else {
    // This is the new state, the opposite of the saved one: with sound on, off becomes true and is
    // both saved and passed to the run's manager.
    const bool off = !SoundSettings::SoundOff();
    SoundSettings::SetSoundOff(off);
    if (SoundFxManager* run = SoundFxManager::instance) run->CheckSoundIsOn(off);
  }
  Refresh();
}

void SettingsMenu::MusicVolumeChanged() {
  if (musicVolume) SoundSettings::SetMusicVolume(musicVolume->value());
  // Runs after the save, and even without a slider, in which case the saved level is applied
  // unchanged.
  ApplyVolumes();
  if (musicValue) musicValue->text = Percent(SoundSettings::MusicVolume());
}

void SettingsMenu::EffectsVolumeChanged() {
  if (effectsVolume) SoundSettings::SetEffectsVolume(effectsVolume->value());
  ApplyVolumes();
  if (effectsValue) effectsValue->text = Percent(SoundSettings::EffectsVolume());
}

void SettingsMenu::ApplyVolumes() {
  if (_SoundManager* menu = _SoundManager::instance) menu->ApplyVolumes();
  if (SoundFxManager* run = SoundFxManager::instance) run->ApplyVolumes();
}

void SettingsMenu::Refresh() {
  const bool off = SoundSettings::SoundOff();
  if (soundState) soundState->text = Texts::String(off ? TextId::SettingOff : TextId::SettingOn);
  if (soundIcon) soundIcon->sprite = off ? soundOffSprite : soundOnSprite;
  const float music = SoundSettings::MusicVolume();
  const float effects = SoundSettings::EffectsVolume();
  // Set without notifying, so that showing a saved level is not handled as the player moving the
  // slider.
  if (musicVolume) musicVolume->SetValueWithoutNotify(music);
  if (effectsVolume) effectsVolume->SetValueWithoutNotify(effects);
  if (musicValue) musicValue->text = Percent(music);
  if (effectsValue) effectsValue->text = Percent(effects);
}

}  // namespace ld
