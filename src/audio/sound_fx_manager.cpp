/*
 * Gives the run one reachable owner for its seven sources. Awake publishes the instance, Start
 * applies the saved levels and then the saved mute flag, and OnDestroy withdraws the instance.
 */
#include "audio/sound_fx_manager.h"

#include "audio/sound_settings.h"
#include "platform/prefs/player_prefs.h"

namespace ld {

void PlaySource(engine::AudioSource* source) {
  if (source) source->Play();
}

void SoundFxManager::Awake() {
  instance = this;
}

void SoundFxManager::Start() {
  ApplyVolumes();
  CheckSoundIsOn(prefs::PlayerPrefsX::GetBool("Music", false));
}

void SoundFxManager::OnDestroy() {
  // Another manager may have taken the pointer since, so it is cleared only while it still names
  // this one.
  if (instance == this) instance = nullptr;
}

std::array<engine::AudioSource*, 7> SoundFxManager::sources() const {
  return {gameMusic,     buttonTapSound, jumpSound,        coinCollectSound,
          gameOverSound, whopSound,      gameOverMenuSound};
}

void SoundFxManager::CheckSoundIsOn(bool value) {
  for (engine::AudioSource* source : sources())
    if (source) source->SetMute(value);
}

void SoundFxManager::ApplyVolumes() {
  // Grouping happens once. VolumeGroup::Add takes the current volume as the full level, so adding
  // again after Apply would record a reduced level and list each source twice.
  if (!groupsMade_) {
    groupsMade_ = true;
    music_.Add(gameMusic);
    for (engine::AudioSource* source : sources())
      if (source != gameMusic) effects_.Add(source);
  }
  music_.Apply(SoundSettings::MusicVolume());
  effects_.Apply(SoundSettings::EffectsVolume());
}

void SoundFxManager::ButtonClickSound() {
  if (buttonTapSound && _ButtonClickSound) buttonTapSound->PlayOneShot(_ButtonClickSound);
}

}  // namespace ld
