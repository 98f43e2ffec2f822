#pragma once
// Sound through SDL's own audio device, mixed here: each sound source gets a channel of its own for
// its main clip (so a new Play restarts it), one-shots are layered on spare channels that carry
// their source's volume, and mute is a volume of 0 while the sound keeps running (unmuting resumes
// mid-clip). The game's clips are 16-bit mono made in memory, so no decoder library is needed: a
// clip is copied once at the device's rate and mixed into both speakers. Without an audio device
// the backend is not created and the game runs silently.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_audio.h>

#include "platform/engine/audio.h"

namespace ld::sdl {

class MixerAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kMaxVolume = 128;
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

  // Mixes the next `frames` stereo frames into `out`, as the device's thread does (for tests,
  // with the device paused so that its thread mixes nothing meanwhile).
  void MixInto(std::int16_t* out, int frames);
  void SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
  // For tests: channels made so far, those playing now, and a channel's volume (0 to kMaxVolume).
  int channels() const { return static_cast<int>(channels_.size()); }
  int PlayingChannels() const;
  int ChannelVolume(int channel) const;

 private:
  using Samples = std::vector<std::int16_t>;
  struct SourceState {
    int channel = -1;
    bool mute = false;
    float volume = 1.0f;
  };
  // What the device's thread reads, under the device's lock.
  struct Channel {
    std::shared_ptr<const Samples> samples;  // null when the channel is still
    std::size_t position = 0;
    bool loop = false;
    int volume = kMaxVolume;
    const engine::AudioSource* oneShotOwner = nullptr;  // null for a main channel
    bool oneShot = false;
  };
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);
  void Mix(std::int16_t* out, int frames);
  bool Playing(int channel) const;  // with the lock held
  void Halt(int channel);           // likewise
  SourceState& StateOf(engine::AudioSource& source);
  std::shared_ptr<const Samples> SamplesOf(const engine::AudioClip& clip);
  int NewChannel();
  int FreeOneShotChannel();
  int MixVolume(const SourceState& state) const;
  void ApplyVolume(const engine::AudioSource* source, const SourceState& state);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::unordered_map<const engine::AudioSource*, SourceState> sources_;
  // Keyed by the clip's address, checked against its name and length in case the address is reused.
  struct ClipEntry {
    std::string name;
    std::size_t samples = 0;
    std::shared_ptr<const Samples> converted;
  };
  std::unordered_map<const engine::AudioClip*, ClipEntry> clips_;
  std::vector<Channel> channels_;
  std::vector<std::int32_t> mix_;  // the device thread's sum, kept for its capacity
};

}  // namespace ld::sdl
