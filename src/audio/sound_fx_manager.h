#pragma once
// The run scene's sound sources: music and every effect of the run, muted together by the saved
// "Music" flag at scene start, the music at the saved music level and the rest at the effects
// level.
#include <array>
#include <memory>

#include "audio/volume_group.h"
#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace ld {

class SoundFxManager : public engine::Component {
 public:
  static inline SoundFxManager* instance = nullptr;

  engine::AudioSource* gameMusic = nullptr;
  engine::AudioSource* buttonTapSound = nullptr;
  engine::AudioSource* jumpSound = nullptr;
  engine::AudioSource* coinCollectSound = nullptr;
  engine::AudioSource* gameOverSound = nullptr;
  engine::AudioSource* whopSound = nullptr;
  engine::AudioSource* gameOverMenuSound = nullptr;
  std::shared_ptr<const engine::AudioClip> _ButtonClickSound;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // true silences all seven sources (they keep playing).
  void CheckSoundIsOn(bool value);
  void ButtonClickSound();
  // Sets the sources to the saved music and effects levels (at scene start, and from the settings).
  void ApplyVolumes();

  // The seven sources in declaration order (null entries for missing scene references).
  std::array<engine::AudioSource*, 7> sources() const;

  LD_NAMED_METHODS(LD_NAMED(SoundFxManager, ButtonClickSound))

 private:
  VolumeGroup music_;
  VolumeGroup effects_;
  bool groupsMade_ = false;
};

// Plays a run source if the scene has it; the per-frame callers never crash on a missing one.
void PlaySource(engine::AudioSource* source);

}  // namespace ld
