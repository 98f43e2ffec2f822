#include "platform/sdl/mixer_audio_backend.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/engine/log.h"
#include "platform/sdl/sdl_subsystem_lock.h"

namespace ld::sdl {
namespace {

constexpr int kMaxChannels = 96;
constexpr int kMaxOneShotChannels = 24;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A mono 16-bit WAV image of the clip, so SDL_mixer converts it to the device's format itself.
std::vector<std::uint8_t> WavOf(const engine::AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  const char* riff = "RIFF";
  wav.insert(wav.end(), riff, riff + 4);
  PutU32(wav, 36 + dataBytes);
  const char* wave = "WAVEfmt ";
  wav.insert(wav.end(), wave, wave + 8);
  PutU32(wav, 16);
  PutU16(wav, 1);  // PCM
  PutU16(wav, 1);  // mono
  PutU32(wav, rate);
  PutU32(wav, rate * 2);
  PutU16(wav, 2);
  PutU16(wav, 16);
  const char* data = "data";
  wav.insert(wav.end(), data, data + 4);
  PutU32(wav, dataBytes);
  for (std::int16_t s : clip.samples) PutU16(wav, static_cast<std::uint16_t>(s));
  return wav;
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* problem) {
  const auto fail = [problem](std::string why) {
    if (problem)
      *problem = std::move(why);
    else
      engine::LogWarning("Audio", why);
  };
  int started = 0;
  {
    const std::lock_guard lock(SdlSubsystemLock());
    started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (started != 0) {
    fail(std::string("no audio (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    fail(std::string("no audio device (") + Mix_GetError() + "); playing silently");
    const std::lock_guard lock(SdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(0);
  return std::make_unique<MixerAudioBackend>(Key{});
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  chunks_.clear();  // only once nothing plays them
  Mix_CloseAudio();
  const std::lock_guard lock(SdlSubsystemLock());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::NewChannel() {
  if (channels_ >= kMaxChannels) return -1;
  ++channels_;
  Mix_AllocateChannels(channels_);
  oneShotOwner_.push_back(nullptr);
  isOneShot_.push_back(false);
  return channels_ - 1;
}

MixerAudioBackend::SourceState& MixerAudioBackend::StateOf(engine::AudioSource& source) {
  auto [it, added] = sources_.try_emplace(&source);
  if (added) {
    it->second.mute = source.mute();
    it->second.volume = source.volume();
    // Reuse the main channel of a destroyed source before growing.
    std::vector<bool> taken(static_cast<size_t>(channels_), false);
    for (const auto& [other, state] : sources_)
      if (state.channel >= 0) taken[static_cast<size_t>(state.channel)] = true;
    for (int c = 0; c < channels_; ++c)
      if (!taken[static_cast<size_t>(c)] && !isOneShot_[static_cast<size_t>(c)] &&
          !Mix_Playing(c)) {
        it->second.channel = c;
        break;
      }
    if (it->second.channel < 0) it->second.channel = NewChannel();
    if (it->second.channel < 0)
      engine::LogWarning("Audio", "out of channels; a source stays silent");
  }
  return it->second;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const engine::AudioClip& clip) {
  auto it = chunks_.find(&clip);
  if (it != chunks_.end() && it->second.name == clip.name &&
      it->second.samples == clip.samples.size())
    return it->second.chunk.get();
  if (it != chunks_.end()) {
    // A different clip at a reused address: the old chunk may still be playing somewhere.
    for (int c = 0; c < channels_; ++c)
      if (Mix_GetChunk(c) == it->second.chunk.get()) Mix_HaltChannel(c);
    chunks_.erase(it);
  }
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
  const std::vector<std::uint8_t> wav = WavOf(clip);
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    engine::LogWarning("Audio", "clip '" + clip.name + "' not converted: " + Mix_GetError());
    return nullptr;
  }
  chunks_[&clip] =
      ChunkEntry{clip.name, clip.samples.size(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)};
  return chunk;
}

int MixerAudioBackend::MixVolume(const SourceState& state) const {
  if (state.mute) return 0;
  return static_cast<int>(std::clamp(state.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void MixerAudioBackend::ApplyVolume(const engine::AudioSource* source, const SourceState& state) {
  const int volume = MixVolume(state);
  if (state.channel >= 0) Mix_Volume(state.channel, volume);
  for (int c = 0; c < channels_; ++c)
    if (oneShotOwner_[static_cast<size_t>(c)] == source) Mix_Volume(c, volume);
}

void MixerAudioBackend::Play(engine::AudioSource& source, const engine::AudioClip& clip,
                             bool loop) {
  SourceState& state = StateOf(source);
  if (state.channel < 0) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  Mix_HaltChannel(state.channel);  // play restarts
  if (!chunk) return;
  Mix_Volume(state.channel, MixVolume(state));
  if (Mix_PlayChannel(state.channel, chunk, loop ? -1 : 0) < 0)
    engine::LogWarning("Audio", std::string("play failed: ") + Mix_GetError());
}

int MixerAudioBackend::FreeOneShotChannel() {
  int oneShots = 0;
  for (int c = 0; c < channels_; ++c) {
    if (!isOneShot_[static_cast<size_t>(c)]) continue;
    ++oneShots;
    if (!Mix_Playing(c)) return c;
  }
  if (oneShots < kMaxOneShotChannels) {
    const int c = NewChannel();
    if (c >= 0) isOneShot_[static_cast<size_t>(c)] = true;
    return c;
  }
  return -1;  // every layer busy: this one-shot is dropped
}

void MixerAudioBackend::PlayOneShot(engine::AudioSource& source, const engine::AudioClip& clip) {
  SourceState& state = StateOf(source);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  const int c = FreeOneShotChannel();
  if (c < 0) return;
  oneShotOwner_[static_cast<size_t>(c)] = &source;
  Mix_Volume(c, MixVolume(state));
  Mix_PlayChannel(c, chunk, 0);
}

void MixerAudioBackend::Stop(engine::AudioSource& source) {
  auto it = sources_.find(&source);
  if (it == sources_.end()) return;
  if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  for (int c = 0; c < channels_; ++c)
    if (oneShotOwner_[static_cast<size_t>(c)] == &source) Mix_HaltChannel(c);
}

void MixerAudioBackend::SetMute(engine::AudioSource& source, bool mute) {
  SourceState& state = StateOf(source);
  state.mute = mute;
  ApplyVolume(&source, state);
}

void MixerAudioBackend::SetVolume(engine::AudioSource& source, float volume) {
  SourceState& state = StateOf(source);
  state.volume = volume;
  ApplyVolume(&source, state);
}

void MixerAudioBackend::SourceDestroyed(engine::AudioSource& source) {
  Stop(source);
  for (int c = 0; c < channels_; ++c)
    if (oneShotOwner_[static_cast<size_t>(c)] == &source)
      oneShotOwner_[static_cast<size_t>(c)] = nullptr;
  sources_.erase(&source);
}

}  // namespace ld::sdl
