#include "platform/engine/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "Audio";

}  // namespace

void AudioSource::Play() {
  if (!clip) {
    LogWarning(kModule, "source on '" + gameObject().name + "' has no clip to play");
    return;
  }
  Engine& engine = gameObject().engine();
  ++playCount_;
  playing_ = true;
  // Sound runs on the wall clock: a paused game does not hold a clip that is already playing.
  startedAt_ = engine.time().unscaledTime;
  if (AudioBackend* backend = engine.audioBackend()) {
    backend->Play(*this, *clip, loop);
    // Told after every start, so a backend that opens a fresh channel per play keeps them.
    backend->SetVolume(*this, volume_);
    backend->SetMute(*this, mute_);
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot) {
  if (!oneShot) {
    LogWarning(kModule, "source on '" + gameObject().name + "' was given no clip to play once");
    return;
  }
  ++oneShotCount_;
  if (AudioBackend* backend = gameObject().engine().audioBackend())
    backend->PlayOneShot(*this, *oneShot);
}

void AudioSource::Stop() {
  playing_ = false;
  if (AudioBackend* backend = gameObject().engine().audioBackend()) backend->Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return gameObject().engine().time().unscaledTime - startedAt_ < clip->length();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;  // the clip goes on playing, unheard
  if (AudioBackend* backend = gameObject().engine().audioBackend()) backend->SetMute(*this, m);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (AudioBackend* backend = gameObject().engine().audioBackend())
    backend->SetVolume(*this, volume_);
}

void AudioSource::Start() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
  playing_ = false;
  if (AudioBackend* backend = gameObject().engine().audioBackend()) backend->SourceDestroyed(*this);
}

}  // namespace ld::engine
