/*
 * Stands between the game's audio sources and a device that is opened in the background. Start
 * runs the opener, which leaves its result in fromThread_ and problem_ and then raises opened_;
 * Poll or Wait moves that result into device_ and replays what is still sounding. Before that,
 * Play and Stop only edit waiting_; afterwards calls go straight to the device, or do nothing if
 * there is none.
 */
#include "platform/sdl/deferred_audio_backend.h"

#include "platform/engine/background_work.h"
#include "platform/engine/log.h"

namespace ld::sdl {

DeferredAudioBackend::DeferredAudioBackend(Opener open) : open_(std::move(open)) {}

void DeferredAudioBackend::Start() {
  if (started_) return;
  started_ = true;
  if constexpr (!engine::kHaveThreads) {
    // No threads (the browser): the device opens here, and is taken at the next Poll.
    if (open_) fromThread_ = open_(problem_);
    opened_.store(true, std::memory_order_release);
    return;
  }
  thread_ = std::thread([this, open = std::move(open_)] {
    if (open) fromThread_ = open(problem_);
    // The release store comes last, so a Poll that reads true with acquire also sees fromThread_
    // and problem_ fully written.
    opened_.store(true, std::memory_order_release);
  });
}

DeferredAudioBackend::~DeferredAudioBackend() {
  // The thread writes to members of this object, so it must finish before they are destroyed.
  if (thread_.joinable()) thread_.join();
  device_.reset();
  fromThread_.reset();
}

bool DeferredAudioBackend::Poll() {
  if (!taken_ && opened_.load(std::memory_order_acquire)) TakeDevice();
  return taken_;
}

void DeferredAudioBackend::Wait() {
  Start();
  if (thread_.joinable()) thread_.join();
  if (!taken_) TakeDevice();
}

void DeferredAudioBackend::TakeDevice() {
  if (thread_.joinable()) thread_.join();
  // Set even when the opener gave no device, so Poll reports true and Play stops recording clips.
  taken_ = true;
  device_ = std::move(fromThread_);
  if (!device_) {
    engine::LogWarning("Audio", problem_.empty() ? "no audio device; playing silently" : problem_);
    waiting_.clear();
    return;
  }
  // What plays now is what the player should hear: the loops, and clips not yet over.
  for (const auto& [source, state] : waiting_) {
    // Skips sources that were stopped, have since changed clip or have finished. The stored clip
    // pointer is compared before it is dereferenced, so it is used only while the source still
    // holds that clip.
    if (!state.clip || source->clip.get() != state.clip || !source->isPlaying()) continue;
    device_->Play(*source, *state.clip, state.loop);
    device_->SetVolume(*source, source->volume());
    device_->SetMute(*source, source->mute());
  }
  waiting_.clear();
}

void DeferredAudioBackend::Play(engine::AudioSource& source, const engine::AudioClip& clip,
                                bool loop) {
  if (device_) return device_->Play(source, clip, loop);
  if (taken_) return;
  // One entry per source: playing A and then B on it before the handover leaves only B.
  Waiting& state = waiting_[&source];
  state.clip = &clip;
  state.loop = loop;
}

void DeferredAudioBackend::PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip) {
  if (device_) device_->PlayOneShot(source, clip);
}

void DeferredAudioBackend::Stop(engine::AudioSource& source) {
  if (device_) return device_->Stop(source);
  if (const auto it = waiting_.find(&source); it != waiting_.end()) it->second.clip = nullptr;
}

// Before the device is there, the source's own volume and mute are read at the handover.
void DeferredAudioBackend::SetMute(engine::AudioSource& source, bool mute) {
  if (device_) device_->SetMute(source, mute);
}

void DeferredAudioBackend::SetVolume(engine::AudioSource& source, float volume) {
  if (device_) device_->SetVolume(source, volume);
}

void DeferredAudioBackend::SourceDestroyed(engine::AudioSource& source) {
  if (device_) return device_->SourceDestroyed(source);
  // The map is keyed by raw pointer and TakeDevice dereferences the keys, so a destroyed source
  // must leave it.
  waiting_.erase(&source);
}

}  // namespace ld::sdl
