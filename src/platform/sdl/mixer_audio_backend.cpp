/*
 * Plays clips by summing them in SDL's audio callback. A play call gets the clip's converted
 * samples from SamplesOf, finds the source's state through StateOf, and sets a channel up under
 * DeviceLock. On the device's thread Fill passes each buffer to Mix, which advances the channels
 * and drops a clip's samples when it ends. Both sides share channels_, so the playing calls change
 * it only with the lock held; sources_ and clips_ are not touched by the mixing.
 */
#include "platform/sdl/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/sdl/sdl_subsystem_lock.h"

namespace ld::sdl {
namespace {

// The first limit covers main and one-shot channels together; the second keeps one-shots from
// using up the channels that sources need for their main clips.
constexpr int kMaxChannels = 96;
constexpr int kMaxOneShotChannels = 24;

// Holds the device's lock: the device thread mixes nothing meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* problem) {
  const auto fail = [problem](std::string why) {
    if (problem)
      *problem = std::move(why);
    else
      engine::LogWarning("Audio", why);
  };
  int started = 0;
  {
    // The lock covers the start alone, so it is free again when the failure path below takes it.
    const std::lock_guard lock(SdlSubsystemLock());
    started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (started != 0) {
    fail(std::string("no audio (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  auto backend = std::make_unique<MixerAudioBackend>(Key{});
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &MixerAudioBackend::Fill;
  // The callback gets this raw pointer, so the backend must stay at one address while the device
  // is open; it lives on the heap and cannot be copied.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // SDL converts to whatever the device takes: the mix is always 16-bit stereo at 44.1 kHz.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // With device_ still 0 the destructor returns early, so the subsystem started above has to be
  // quit here.
  if (backend->device_ == 0) {
    fail(std::string("no audio device (") + SDL_GetError() + "); playing silently");
    const std::lock_guard lock(SdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->rate_ = have.freq;
  // SDL opens a device paused, so the callback begins only now, with the backend set up.
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the device thread
  const std::lock_guard lock(SdlSubsystemLock());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL counts in bytes and Mix in stereo frames of 4 bytes: a 4096-byte buffer is 1024 frames.
void SDLCALL MixerAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<MixerAudioBackend*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

void MixerAudioBackend::Mix(std::int16_t* out, int frames) {
  // The sums are 32-bit so that many loud channels can add up without overflow: 96 channels at
  // full 16-bit level reach about 3.1 million. They are cut to 16 bits only at the end.
  mix_.assign(static_cast<std::size_t>(frames), 0);
  for (Channel& c : channels_) {
    if (!c.samples || c.volume <= 0) {
      // A muted channel keeps its place in the clip, as if heard.
      if (c.samples && !c.samples->empty()) {
        // For example, a looping clip of 44100 samples at position 43600 moves on by 1024 frames
        // to 44624, which wraps to 524.
        c.position += static_cast<std::size_t>(frames);
        if (c.position >= c.samples->size()) {
          if (c.loop)
            c.position %= c.samples->size();
          else
            c.samples.reset();
        }
      }
      continue;
    }
    const Samples& s = *c.samples;
    for (int i = 0; i < frames; ++i) {
      if (c.position >= s.size()) {
        // Dropping the samples is what marks a channel as free. The empty check also stops a
        // looping clip without samples from being read at position 0.
        if (!c.loop || s.empty()) {
          c.samples.reset();
          break;
        }
        c.position = 0;
      }
      mix_[static_cast<std::size_t>(i)] += s[c.position++] * c.volume / kMaxVolume;
    }
  }
  for (int i = 0; i < frames; ++i) {
    // Clamping makes a sum that is too loud flatten at the limit; a plain cast would wrap it to
    // the opposite sign.
    const auto v = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        mix_[static_cast<std::size_t>(i)], std::numeric_limits<std::int16_t>::min(),
        std::numeric_limits<std::int16_t>::max()));
    out[2 * i] = out[2 * i + 1] = v;
  }
}

void MixerAudioBackend::MixInto(std::int16_t* out, int frames) {
  const DeviceLock lock(device_);
  Mix(out, frames);
}

// The index is not range-checked here or in Halt, so callers pass only channels that exist.
bool MixerAudioBackend::Playing(int channel) const {
  return channels_[static_cast<std::size_t>(channel)].samples != nullptr;
}

void MixerAudioBackend::Halt(int channel) {
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  c.samples.reset();
  c.position = 0;
}

int MixerAudioBackend::PlayingChannels() const {
  const DeviceLock lock(device_);
  int playing = 0;
  for (int c = 0; c < channels(); ++c) playing += Playing(c) ? 1 : 0;
  return playing;
}

int MixerAudioBackend::ChannelVolume(int channel) const {
  const DeviceLock lock(device_);
  if (channel < 0 || channel >= channels()) return 0;
  return channels_[static_cast<std::size_t>(channel)].volume;
}

// Needs the lock held, because growing channels_ can move its elements while the device's thread
// walks them. References to a Channel taken earlier may be invalid afterwards. Gives -1 at the
// limit.
int MixerAudioBackend::NewChannel() {
  if (channels() >= kMaxChannels) return -1;
  channels_.emplace_back();
  return channels() - 1;
}

// Finds a source's state, or makes it on first use with the source's own mute and volume and a
// main channel. Call it with the lock held, as it may grow channels_. The channel stays -1 when
// none is left, so callers must check it before indexing.
MixerAudioBackend::SourceState& MixerAudioBackend::StateOf(engine::AudioSource& source) {
  auto [it, added] = sources_.try_emplace(&source);
  if (added) {
    it->second.mute = source.mute();
    it->second.volume = source.volume();
    // Reuse the main channel of a destroyed source before growing.
    std::vector<bool> taken(channels_.size(), false);
    // Silence alone does not make a main channel free: it may belong to a living source that is
    // between sounds. The entry just added still has -1 and is skipped.
    for (const auto& [other, state] : sources_)
      if (state.channel >= 0) taken[static_cast<size_t>(state.channel)] = true;
    for (int c = 0; c < channels(); ++c)
      if (!taken[static_cast<size_t>(c)] && !channels_[static_cast<size_t>(c)].oneShot &&
          !Playing(c)) {
        it->second.channel = c;
        break;
      }
    if (it->second.channel < 0) it->second.channel = NewChannel();
    if (it->second.channel < 0)
      engine::LogWarning("Audio", "out of channels; a source stays silent");
  }
  return it->second;
}

// Converts outside the device's lock, so a long clip does not hold up the sound. Channels share
// ownership of the result, so erasing a cache entry leaves a playing sound intact.
std::shared_ptr<const MixerAudioBackend::Samples> MixerAudioBackend::SamplesOf(
    const engine::AudioClip& clip) {
  auto it = clips_.find(&clip);
  if (it != clips_.end() && it->second.name == clip.name &&
      it->second.samples == clip.samples.size())
    return it->second.converted;
  if (it != clips_.end()) clips_.erase(it);  // a different clip at a reused address
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
  auto converted = std::make_shared<Samples>();
  if (clip.sampleRate == rate_) {
    *converted = clip.samples;
  } else {
    // Linear steps between the clip's samples, at the device's rate.
    const double step = static_cast<double>(clip.sampleRate) / rate_;
    // A 22050 Hz clip on a 44100 Hz device has a step of 0.5, so 1000 samples become 2000 frames;
    // frame 3 reads at 1.5, halfway between samples 1 and 2.
    const auto frames = static_cast<std::size_t>(static_cast<double>(clip.samples.size()) / step);
    converted->resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
      const double at = static_cast<double>(i) * step;
      const auto k = static_cast<std::size_t>(at);
      const double t = at - static_cast<double>(k);
      const double a = clip.samples[k];
      // The last frames can lie past the final sample, as frame 1999 does at 999.5 in a clip of
      // 1000, so that sample is repeated.
      const double b = clip.samples[std::min(k + 1, clip.samples.size() - 1)];
      (*converted)[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  clips_[&clip] = ClipEntry{clip.name, clip.samples.size(), converted};
  return converted;
}

int MixerAudioBackend::MixVolume(const SourceState& state) const {
  if (state.mute) return 0;
  // Adding 0.5 rounds to nearest: a volume of 0.7 gives 90.1, stored as 90.
  return static_cast<int>(std::clamp(state.volume, 0.0f, 1.0f) * kMaxVolume + 0.5f);
}

// Updates the main channel and the source's one-shots, so a change reaches sounds already playing.
// Needs the lock held.
void MixerAudioBackend::ApplyVolume(const engine::AudioSource* source, const SourceState& state) {
  const int volume = MixVolume(state);
  if (state.channel >= 0) channels_[static_cast<size_t>(state.channel)].volume = volume;
  for (Channel& c : channels_)
    if (c.oneShotOwner == source) c.volume = volume;
}

void MixerAudioBackend::Play(engine::AudioSource& source, const engine::AudioClip& clip,
                             bool loop) {
  std::shared_ptr<const Samples> samples = SamplesOf(clip);
  const DeviceLock lock(device_);
  SourceState& state = StateOf(source);
  if (state.channel < 0) return;
  Halt(state.channel);  // play restarts
  // A clip that gives no samples therefore still stops what the source was playing.
  if (!samples) return;
  Channel& c = channels_[static_cast<size_t>(state.channel)];
  c.samples = std::move(samples);
  c.loop = loop;
  c.volume = MixVolume(state);
}

// Reuses an idle one-shot channel before making a new one. The oneShot mark is never cleared, so
// StateOf cannot later hand such a channel to a source as its main one.
int MixerAudioBackend::FreeOneShotChannel() {
  int oneShots = 0;
  for (int c = 0; c < channels(); ++c) {
    if (!channels_[static_cast<size_t>(c)].oneShot) continue;
    ++oneShots;
    if (!Playing(c)) return c;
  }
  if (oneShots < kMaxOneShotChannels) {
    const int c = NewChannel();
    if (c >= 0) channels_[static_cast<size_t>(c)].oneShot = true;
    return c;
  }
  return -1;  // every layer busy: this one-shot is dropped
}

void MixerAudioBackend::PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip) {
  std::shared_ptr<const Samples> samples = SamplesOf(clip);
  if (!samples) return;
  const DeviceLock lock(device_);
  // This reference points into sources_, so it stays valid even if the next call grows channels_.
  // A source without a main channel can still play one-shots.
  SourceState& state = StateOf(source);
  const int c = FreeOneShotChannel();
  if (c < 0) return;
  Channel& channel = channels_[static_cast<size_t>(c)];
  channel.oneShotOwner = &source;
  channel.samples = std::move(samples);
  channel.position = 0;
  channel.loop = false;
  channel.volume = MixVolume(state);
}

void MixerAudioBackend::Stop(engine::AudioSource& source) {
  // A source that was never used has no state and so nothing to stop; looking it up directly
  // avoids giving it a channel.
  auto it = sources_.find(&source);
  if (it == sources_.end()) return;
  const DeviceLock lock(device_);
  if (it->second.channel >= 0) Halt(it->second.channel);
  for (int c = 0; c < channels(); ++c)
    if (channels_[static_cast<size_t>(c)].oneShotOwner == &source) Halt(c);
}

void MixerAudioBackend::SetMute(engine::AudioSource& source, bool mute) {
  const DeviceLock lock(device_);
  SourceState& state = StateOf(source);
  state.mute = mute;
  ApplyVolume(&source, state);
}

void MixerAudioBackend::SetVolume(engine::AudioSource& source, float volume) {
  const DeviceLock lock(device_);
  SourceState& state = StateOf(source);
  state.volume = volume;
  ApplyVolume(&source, state);
}

void MixerAudioBackend::SourceDestroyed(engine::AudioSource& source) {
  // Must come before the erase, since Stop finds the main channel through the source's entry.
  Stop(source);
  const DeviceLock lock(device_);
  // A later source may be made at the same address; an owner left here would let its volume
  // changes reach channels it never used.
  for (Channel& c : channels_)
    if (c.oneShotOwner == &source) c.oneShotOwner = nullptr;
  sources_.erase(&source);
}

}  // namespace ld::sdl
