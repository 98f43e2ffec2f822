#include "audio/sound_manager.h"

#include "audio/sound_settings.h"
#include "core/game_texts.h"
#include "platform/prefs/player_prefs.h"

namespace ld {

void _SoundManager::Awake() {
  instance = this;
}

void _SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void _SoundManager::Start() {
  ApplyVolumes();
  const bool muted = prefs::PlayerPrefsX::GetBool("Music", false);
  SetMuted(muted);
  // The menu opens with the Chinese label; the toggle switches to the English one.
  ShowState(muted, Texts::String(TextId::MusicOn).c_str(), Texts::String(TextId::MusicOff).c_str());
}

void _SoundManager::Mute_Resume_Music() {
  const bool muted = !(MainMenuAudioSource && MainMenuAudioSource->mute());
  SetMuted(muted);
  prefs::PlayerPrefsX::SetBool("Music", muted);
  ShowState(muted, Texts::String(TextId::MusicOnToggled).c_str(),
            Texts::String(TextId::MusicOffToggled).c_str());
}

void _SoundManager::Play_One_Shot_Clip() {
  engine::AudioSource* source = ButtonClickSource ? ButtonClickSource : MainMenuAudioSource;
  if (source && ButtonClickClip) source->PlayOneShot(ButtonClickClip);
}

void _SoundManager::ApplyVolumes() {
  if (!groupsMade_) {
    // The volumes the scene gave the sources are their full levels.
    groupsMade_ = true;
    music_.Add(MainMenuAudioSource);
    effects_.Add(ButtonClickSource);
  }
  music_.Apply(SoundSettings::MusicVolume());
  effects_.Apply(SoundSettings::EffectsVolume());
}

void _SoundManager::SetMuted(bool muted) {
  // "Music" off means no sound at all: the clicks go quiet with the music.
  if (MainMenuAudioSource) MainMenuAudioSource->SetMute(muted);
  if (ButtonClickSource) ButtonClickSource->SetMute(muted);
}

void _SoundManager::ShowState(bool muted, const char* onLabel, const char* offLabel) {
  if (MusicOnImage) MusicOnImage->sprite = muted ? MusicOffSprite : MusicOnSprite;
  if (MusicOnText) MusicOnText->text = muted ? offLabel : onLabel;
}

}  // namespace ld
