#pragma once
// Sound sources and the clips they play. Clips are mono 16-bit PCM at 44100 Hz held by the engine
// under a name (the game synthesizes them at start-up). A source plays its clip (restarting it),
// layers a one-shot clip over it, stops, and can be muted while it keeps playing. The front end's
// AudioBackend turns these into sound; headless runs keep only the state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace ld::engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
  float length() const {
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  }
};

class AudioSource;

// Implemented by the SDL front end; every call comes on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(AudioSource& source, const AudioClip& clip, bool loop) = 0;
  virtual void PlayOneShot(AudioSource& source, const AudioClip& clip) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void SetMute(AudioSource& source, bool mute) = 0;
  virtual void SetVolume(AudioSource& source, float volume) = 0;
  virtual void SourceDestroyed(AudioSource& source) = 0;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot);
  void Stop();
  bool isPlaying() const;  // the main clip is playing (by clip length unless it loops)
  bool mute() const { return mute_; }
  void SetMute(bool m);
  float volume() const { return volume_; }
  void SetVolume(float v);
  int playCount() const { return playCount_; }        // Play calls so far (tests)
  int oneShotCount() const { return oneShotCount_; }  // PlayOneShot calls so far (tests)

  void Start() override;  // plays when playOnAwake
  void OnDestroy() override;

 private:
  bool mute_ = false;
  float volume_ = 1.0f;
  bool playing_ = false;
  float startedAt_ = 0.0f;
  int playCount_ = 0;
  int oneShotCount_ = 0;
};

}  // namespace ld::engine
