/*
 * Makes the sample scene's beep and moves its parts. The button counts presses and plays the clip
 * from SampleBeep, which reuses the one registered with the engine. The swing starts its next move
 * only once the last tween has ended, while the fill cycle works out its amount afresh from the
 * game time.
 */
#include "scenes/sample/sample_components.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/game_texts.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace ld::scenes {

std::shared_ptr<const engine::AudioClip> SampleBeep() {
  engine::Engine* engine = engine::Engine::current();
  if (engine) {
    if (auto clip = engine->audioClip("sample_beep")) return clip;
  }
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "sample_beep";
  const int count = clip->sampleRate * 18 / 100;  // 0.18 s
  clip->samples.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = float(i) / float(clip->sampleRate);
    // A quick attack and an exponential tail keep the beep from clicking.
    const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 14.0f);
    const float tone = std::sin(2.0f * std::numbers::pi_v<float> * 880.0f * t) +
                       0.3f * std::sin(2.0f * std::numbers::pi_v<float> * 1760.0f * t);
    // The tone stays within 1.3 and the envelope within 1, so samples stay within 15600 and fit in
    // 16 bits.
    clip->samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(tone * envelope * 12000.0f);
  }
  // With no current engine the clip is returned unregistered, and the next call builds another.
  if (engine) engine->AddAudioClip(clip);
  return clip;
}

void SampleBeepButton::OnPressed() {
  ++presses;
  if (source) source->PlayOneShot(SampleBeep());
  if (countText) countText->text = Texts::Format(TextId::SamplePresses, std::to_string(presses));
}

void SampleSwing::Start() {
  transform().localPosition = from;
}

void SampleSwing::Update() {
  if (engine::Tween::IsTweening(gameObject())) return;
  turn_ += 180.0f;
  engine::Tween::MoveLocalTo(gameObject(), towardTo_ ? to : from, duration);
  engine::Tween::RotateLocalTo(gameObject(), {0.0f, turn_, 0.0f}, duration);
  towardTo_ = !towardTo_;
}

void SampleFillCycle::Update() {
  auto* image = GetComponent<engine::Image>();
  if (!image || period <= 0.0f) return;
  // At 7 s with a period of 3 the remainder is 1, so a third is filled.
  image->SetFillAmount(std::fmod(engine::Time::time(), period) / period);
}

}  // namespace ld::scenes
