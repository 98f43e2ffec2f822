#pragma once
// Sound through SDL2_mixer. Each sound source gets a channel of its own for its main clip (so a
// new Play restarts it), one-shots are layered on spare channels that carry their source's volume,
// and mute is a volume of 0 while the sound keeps running (unmuting resumes mid-clip). Clips are
// converted once from the engine's PCM to the device's format. Without an audio device the
// backend is not created and the game runs silently.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace ld::sdl {

class MixerAudioBackend final : public engine::AudioBackend {
 public:
  // Opens the audio device; null when there is none, with a log line, or the reason in `problem`
  // when given (for a caller on another thread). May be called on any thread.
  static std::unique_ptr<MixerAudioBackend> Open(std::string* problem = nullptr);
  ~MixerAudioBackend() override;
  struct Key {
   private:
    friend class MixerAudioBackend;
    Key() = default;
  };
  explicit MixerAudioBackend(Key) {}
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void Play(engine::AudioSource& source, const engine::AudioClip& clip, bool loop) override;
  void PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip) override;
  void Stop(engine::AudioSource& source) override;
  void SetMute(engine::AudioSource& source, bool mute) override;
  void SetVolume(engine::AudioSource& source, float volume) override;
  void SourceDestroyed(engine::AudioSource& source) override;

 private:
  struct SourceState {
    int channel = -1;
    bool mute = false;
    float volume = 1.0f;
  };
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  SourceState& StateOf(engine::AudioSource& source);
  Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
  int NewChannel();
  int FreeOneShotChannel();
  int MixVolume(const SourceState& state) const;
  void ApplyVolume(const engine::AudioSource* source, const SourceState& state);

  std::unordered_map<const engine::AudioSource*, SourceState> sources_;
  // Keyed by the clip's address, checked against its name and length in case the address is reused.
  struct ChunkEntry {
    std::string name;
    std::size_t samples = 0;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };
  std::unordered_map<const engine::AudioClip*, ChunkEntry> chunks_;
  std::vector<const engine::AudioSource*> oneShotOwner_;  // by channel; null for a main channel
  std::vector<bool> isOneShot_;                           // by channel
  int channels_ = 0;
};

}  // namespace ld::sdl
