#pragma once
// The main menu's music source, its button click and the sound on/off toggle. The saved boolean
// "Music" is true when sound is off, for the menu and the run alike. The music follows the saved
// music level and the click the effects level (SoundSettings); the click plays on a source of its
// own when the scene gives one, so the two levels stay apart.
#include <memory>

#include "audio/volume_group.h"
#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace ld {

class _SoundManager : public engine::Component {
 public:
  // The live menu sound manager, for the settings panel; cleared when it is destroyed.
  static inline _SoundManager* instance = nullptr;

  engine::AudioSource* MainMenuAudioSource = nullptr;
  engine::AudioSource* ButtonClickSource = nullptr;  // optional; else the click layers on the music
  std::shared_ptr<const engine::AudioClip> ButtonClickClip;
  engine::Image* MusicOnImage = nullptr;
  engine::Text* MusicOnText = nullptr;
  std::shared_ptr<const engine::Texture> MusicOnSprite;
  std::shared_ptr<const engine::Texture> MusicOffSprite;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Mute_Resume_Music();
  void Play_One_Shot_Clip();
  // Sets the sources to the saved music and effects levels (the settings' sliders call it).
  void ApplyVolumes();

  LD_NAMED_METHODS(LD_NAMED(_SoundManager, Mute_Resume_Music),
                   LD_NAMED(_SoundManager, Play_One_Shot_Clip))

 private:
  void ShowState(bool muted, const char* onLabel, const char* offLabel);
  void SetMuted(bool muted);
  VolumeGroup music_;
  VolumeGroup effects_;
  bool groupsMade_ = false;
};

}  // namespace ld
