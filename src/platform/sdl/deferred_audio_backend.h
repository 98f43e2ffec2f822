#pragma once
// The audio device opened on a thread of its own, so the first frame does not wait for it (with no
// sound server, finding out that there is none takes about a tenth of a second). Until the device
// is open this backend stands in for it: it keeps, per source, the clip it plays, and hands the
// clips still playing to the real backend once it is there, at the sources' volume and mute then.
// A one-shot asked for before then is dropped (it would sound late). Every call but the opener's
// comes on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/engine/audio.h"

namespace ld::sdl {

class DeferredAudioBackend final : public engine::AudioBackend {
 public:
  // Opens the device, on the thread; null when there is none, with the reason in `problem`.
  using Opener = std::function<std::unique_ptr<engine::AudioBackend>(std::string& problem)>;
  // The device is not asked for until Start.
  explicit DeferredAudioBackend(Opener open);
  // Waits for the opener, then closes the device.
  ~DeferredAudioBackend() override;
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  // Runs the opener on its thread (once).
  void Start();
  // Once a frame: takes the device when the opener is done. True from then on.
  bool Poll();
  // Blocks until the opener is done (starting it if need be), then takes the device (for tests
  // and shutdown).
  void Wait();
  // The opened device once taken; null before, or when there is none.
  engine::AudioBackend* device() const { return device_.get(); }

  void Play(engine::AudioSource& source, const engine::AudioClip& clip, bool loop) override;
  void PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip) override;
  void Stop(engine::AudioSource& source) override;
  void SetMute(engine::AudioSource& source, bool mute) override;
  void SetVolume(engine::AudioSource& source, float volume) override;
  void SourceDestroyed(engine::AudioSource& source) override;

 private:
  struct Waiting {
    const engine::AudioClip* clip = nullptr;  // the last played, null once stopped
    bool loop = false;
  };
  void TakeDevice();

  Opener open_;
  bool started_ = false;
  std::thread thread_;
  std::atomic<bool> opened_{false};
  std::unique_ptr<engine::AudioBackend> fromThread_;  // written by the thread before opened_
  std::string problem_;                               // likewise
  bool taken_ = false;
  std::unique_ptr<engine::AudioBackend> device_;
  std::unordered_map<engine::AudioSource*, Waiting> waiting_;
};

}  // namespace ld::sdl
