#include "audio/sound_manager.h"

#include "platform/prefs/player_prefs.h"

namespace ld {

void _SoundManager::Start() {
  const bool muted = prefs::PlayerPrefsX::GetBool("Music", false);
  if (MainMenuAudioSource) MainMenuAudioSource->SetMute(muted);
  // The menu opens with the Chinese label; the toggle switches to the English one.
  ShowState(muted, "音乐 开", "音乐 关");
}

void _SoundManager::Mute_Resume_Music() {
  const bool muted = !(MainMenuAudioSource && MainMenuAudioSource->mute());
  if (MainMenuAudioSource) MainMenuAudioSource->SetMute(muted);
  prefs::PlayerPrefsX::SetBool("Music", muted);
  ShowState(muted, "MUSIC ON", "MUSIC OFF");
}

void _SoundManager::Play_One_Shot_Clip() {
  if (MainMenuAudioSource && ButtonClickClip) MainMenuAudioSource->PlayOneShot(ButtonClickClip);
}

void _SoundManager::ShowState(bool muted, const char* onLabel, const char* offLabel) {
  if (MusicOnImage) MusicOnImage->sprite = muted ? MusicOffSprite : MusicOnSprite;
  if (MusicOnText) MusicOnText->text = muted ? offLabel : onLabel;
}

}  // namespace ld
