#pragma once
// The main menu's music source, its button click and the sound on/off toggle. The saved boolean
// "Music" is true when sound is off, for the menu and the run alike.
#include <memory>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace ld {

class _SoundManager : public engine::Component {
 public:
  engine::AudioSource* MainMenuAudioSource = nullptr;
  std::shared_ptr<const engine::AudioClip> ButtonClickClip;
  engine::Image* MusicOnImage = nullptr;
  engine::Text* MusicOnText = nullptr;
  std::shared_ptr<const engine::Texture> MusicOnSprite;
  std::shared_ptr<const engine::Texture> MusicOffSprite;

  void Start() override;

  void Mute_Resume_Music();
  void Play_One_Shot_Clip();

  LD_NAMED_METHODS(LD_NAMED(_SoundManager, Mute_Resume_Music),
                   LD_NAMED(_SoundManager, Play_One_Shot_Clip))

 private:
  void ShowState(bool muted, const char* onLabel, const char* offLabel);
};

}  // namespace ld
