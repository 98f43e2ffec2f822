#include "audio/run_sounds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/background_work.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld::sounds {

namespace {

constexpr int kRate = 44100;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A float mix buffer, turned into PCM at the end with a soft limiter so overlapping voices never
// wrap.
struct Mix {
  std::vector<float> s;
  explicit Mix(float seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
  std::size_t size() const { return s.size(); }
};

float Note(float semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

float Square(float phase) {
  return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
}
float Triangle(float phase) {
  const float p = phase - std::floor(phase);
  return 4.0f * std::abs(p - 0.5f) - 1.0f;
}

class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x1234567u;
};

enum class Wave { Sine, Square, Triangle };

// A tone from `start` seconds, gliding from f0 to f1, with a short attack and exponential decay.
void Tone(Mix& mix, float start, float duration, float f0, float f1, float gain, Wave wave,
          float decay = 6.0f) {
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(duration * kRate);
  float phase = 0.0f;
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / duration;
    const float f = f0 + (f1 - f0) * u;
    phase += f / kRate;
    const float attack = std::min(1.0f, t / 0.004f);
    const float release = std::min(1.0f, (duration - t) / 0.01f);
    const float env = attack * release * std::exp(-decay * u);
    float v = 0.0f;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(kTau * phase);
        break;
      case Wave::Square:
        v = 0.6f * Square(phase);
        break;
      case Wave::Triangle:
        v = Triangle(phase);
        break;
    }
    mix.s[first + i] += gain * env * v;
  }
}

void NoiseBurst(Mix& mix, Noise& noise, float start, float duration, float gain, float decay,
                float lowpass) {
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(duration * kRate);
  float smooth = 0.0f;
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(count);
    smooth += lowpass * (noise.Next() - smooth);
    mix.s[first + i] += gain * std::exp(-decay * u) * smooth;
  }
}

std::shared_ptr<engine::AudioClip> ToClip(std::string_view name, const Mix& mix) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = kRate;
  clip->samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const float limited = std::tanh(mix.s[i]);
    clip->samples[i] = static_cast<std::int16_t>(limited * 32000.0f);
  }
  return clip;
}

Mix JumpSound() {
  Mix m(0.2f);
  Tone(m, 0.0f, 0.2f, 320.0f, 980.0f, 0.35f, Wave::Square, 5.0f);
  Tone(m, 0.0f, 0.2f, 640.0f, 1960.0f, 0.1f, Wave::Sine, 6.0f);
  return m;
}

Mix CoinSound() {
  Mix m(0.32f);
  Tone(m, 0.0f, 0.07f, Note(14), Note(14), 0.3f, Wave::Square, 1.0f);    // B5
  Tone(m, 0.06f, 0.26f, Note(19), Note(19), 0.35f, Wave::Square, 5.0f);  // E6
  Tone(m, 0.06f, 0.26f, Note(31), Note(31), 0.08f, Wave::Sine, 7.0f);
  return m;
}

Mix WhopSound() {
  Mix m(0.35f);
  Noise noise;
  Tone(m, 0.0f, 0.35f, 170.0f, 40.0f, 0.9f, Wave::Sine, 5.0f);
  NoiseBurst(m, noise, 0.0f, 0.18f, 0.6f, 8.0f, 0.25f);
  return m;
}

Mix GameOverSound() {
  Mix m(1.3f);
  const std::array<float, 4> notes{Note(-2), Note(-5), Note(-9), Note(-14)};  // G4 E4 C4 G3
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float start = 0.22f * static_cast<float>(i);
    const float length = i + 1 == notes.size() ? 0.64f : 0.22f;
    Tone(m, start, length, notes[i], notes[i] * (i + 1 == notes.size() ? 0.94f : 1.0f), 0.4f,
         Wave::Triangle, i + 1 == notes.size() ? 3.0f : 1.5f);
    Tone(m, start, length, notes[i] * 0.5f, notes[i] * 0.5f, 0.18f, Wave::Square, 2.0f);
  }
  return m;
}

Mix GameOverMenuSound() {
  Mix m(0.9f);
  const std::array<float, 4> notes{Note(3), Note(7), Note(10), Note(15)};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < notes.size(); ++i)
    Tone(m, 0.09f * static_cast<float>(i), i + 1 == notes.size() ? 0.6f : 0.12f, notes[i], notes[i],
         0.3f, Wave::Square, i + 1 == notes.size() ? 4.0f : 1.0f);
  Tone(m, 0.27f, 0.6f, Note(22), Note(22), 0.08f, Wave::Sine, 4.0f);
  return m;
}

Mix ButtonTapSound() {
  Mix m(0.06f);
  Tone(m, 0.0f, 0.06f, 1400.0f, 900.0f, 0.4f, Wave::Sine, 9.0f);
  return m;
}

Mix ButtonClickSound() {
  Mix m(0.12f);
  Tone(m, 0.0f, 0.05f, Note(12), Note(12), 0.3f, Wave::Square, 3.0f);
  Tone(m, 0.045f, 0.075f, Note(19), Note(19), 0.3f, Wave::Square, 5.0f);
  return m;
}

// A looping tune: bass, lead and drums over `bars` bars of 4 beats. Chords are roots in semitones
// from A4; the lead is a pattern of scale steps (-99 rests).
Mix Music(float bpm, const std::vector<int>& roots, const std::vector<int>& lead, float leadGain,
          bool drums) {
  const float beat = 60.0f / bpm;
  const float bar = 4.0f * beat;
  Mix m(bar * static_cast<float>(roots.size()));
  Noise noise;
  for (std::size_t b = 0; b < roots.size(); ++b) {
    const float barStart = bar * static_cast<float>(b);
    const float root = Note(static_cast<float>(roots[b]) - 24.0f);
    for (int e = 0; e < 8; ++e) {  // eighth-note bass, octave bounce
      const float f = (e % 2 == 0) ? root : root * 2.0f;
      Tone(m, barStart + beat * 0.5f * static_cast<float>(e), beat * 0.45f, f, f, 0.32f,
           Wave::Triangle, 3.0f);
    }
    if (drums) {
      for (int q = 0; q < 4; ++q) {
        const float t = barStart + beat * static_cast<float>(q);
        Tone(m, t, 0.16f, 140.0f, 45.0f, 0.7f, Wave::Sine, 6.0f);          // kick
        NoiseBurst(m, noise, t + beat * 0.5f, 0.04f, 0.12f, 6.0f, 0.9f);   // hat
        if (q % 2 == 1) NoiseBurst(m, noise, t, 0.14f, 0.3f, 5.0f, 0.5f);  // snare
      }
    }
  }
  // Lead: sixteen steps per bar pattern repeated over the bars, transposed with the chord.
  static constexpr std::array<int, 8> kScale{0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic-ish
  const float step = beat * 0.5f;
  const std::size_t steps = roots.size() * 8;
  for (std::size_t i = 0; i < steps; ++i) {
    const int degree = lead[i % lead.size()];
    if (degree < 0) continue;
    const float semis =
        static_cast<float>(roots[i / 8] + kScale[static_cast<std::size_t>(degree) % kScale.size()]);
    const float f = Note(semis);
    Tone(m, step * static_cast<float>(i), step * 0.9f, f, f, leadGain, Wave::Square, 2.5f);
  }
  return m;
}

Mix RunMusic() {
  // A minor-ish drive: Am F C G, two passes with a lead that climbs on the second.
  return Music(128.0f, {0, -4, 3, -2, 0, -4, 3, -2},
               {0, -1, 2, 3, -1, 2, 4, 3, 2, -1, 4, 5, -1, 4, 3, 2}, 0.16f, true);
}

Mix MenuMusic() {
  return Music(100.0f, {3, -2, 0, -4}, {0, -1, -1, 2, 4, -1, 2, -1}, 0.12f, false);
}

}  // namespace

std::shared_ptr<engine::AudioClip> Synthesize(std::string_view name) {
  if (name == kRunMusic) return ToClip(name, RunMusic());
  if (name == kMenuMusic) return ToClip(name, MenuMusic());
  if (name == kJump) return ToClip(name, JumpSound());
  if (name == kCoin) return ToClip(name, CoinSound());
  if (name == kWhop) return ToClip(name, WhopSound());
  if (name == kGameOver) return ToClip(name, GameOverSound());
  if (name == kGameOverMenu) return ToClip(name, GameOverMenuSound());
  if (name == kButtonTap) return ToClip(name, ButtonTapSound());
  if (name == kButtonClick) return ToClip(name, ButtonClickSound());
  return nullptr;
}

namespace {

// Two sets, each made on a thread of its own once asked for (in line where there are none): what
// the menu plays first, and what the run plays. The clips are immutable once made, so every engine
// of the process shares them.
struct SoundSet {
  std::vector<std::string_view> names;
  std::shared_future<std::vector<std::shared_ptr<engine::AudioClip>>> clips;
};

std::array<SoundSet, 2>& Sets() {
  static std::array<SoundSet, 2> sets{
      SoundSet{{kMenuMusic, kButtonClick, kButtonTap}, {}},
      SoundSet{{kRunMusic, kJump, kCoin, kWhop, kGameOver, kGameOverMenu}, {}}};
  return sets;
}

void Start(SoundSet& set) {
  if (set.clips.valid()) return;
  set.clips = std::async(engine::BackgroundLaunch(), [names = set.names] {
                std::vector<std::shared_ptr<engine::AudioClip>> clips;
                for (std::string_view name : names) clips.push_back(Synthesize(name));
                return clips;
              }).share();
}

// Registers a set's clips with the engine, waiting for them if they are still being made.
void Collect(engine::Engine& engine, SoundSet& set) {
  Start(set);
  for (const auto& clip : set.clips.get())
    if (clip && !engine.audioClip(clip->name)) engine.AddAudioClip(clip);
}

}  // namespace

void SynthesizeInBackground() {
  for (SoundSet& set : Sets()) Start(set);
}

void RegisterAll(engine::Engine& engine) {
  for (SoundSet& set : Sets()) Collect(engine, set);
}

std::shared_ptr<const engine::AudioClip> Get(engine::Engine& engine, std::string_view name) {
  if (auto clip = engine.audioClip(name)) return clip;
  // Only the set that holds the clip is waited for: the menu need not wait for the run's music.
  for (SoundSet& set : Sets())
    if (std::find(set.names.begin(), set.names.end(), name) != set.names.end())
      Collect(engine, set);
  auto clip = engine.audioClip(name);
  if (!clip) engine::LogWarning("Sounds", "no sound named " + std::string(name));
  return clip;
}

std::shared_ptr<const engine::AudioClip> GetIfMade(engine::Engine& engine, std::string_view name) {
  if (auto clip = engine.audioClip(name)) return clip;
  for (SoundSet& set : Sets()) {
    if (std::find(set.names.begin(), set.names.end(), name) == set.names.end()) continue;
    Start(set);
    // Made in line where there are no threads to make it on.
    if (set.clips.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
    Collect(engine, set);
  }
  auto clip = engine.audioClip(name);
  if (!clip) engine::LogWarning("Sounds", "no sound named " + std::string(name));
  return clip;
}

}  // namespace ld::sounds
