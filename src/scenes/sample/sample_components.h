#pragma once
// The sample scene's small behaviours: a button that beeps and counts, an object tweened back and
// forth, and a fill bar that cycles.
#include <memory>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

// A short synthesized beep, registered under "sample_beep".
std::shared_ptr<const engine::AudioClip> SampleBeep();

class SampleBeepButton : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;
  engine::Text* countText = nullptr;
  int presses = 0;

  void OnPressed();
  LD_NAMED_METHODS(LD_NAMED(SampleBeepButton, OnPressed))
};

// Moves and turns its object between two placements, forever.
class SampleSwing : public engine::Component {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 1.2f;

  void Start() override;
  void Update() override;

 private:
  bool towardTo_ = true;
  float turn_ = 0.0f;
};

class SampleFillCycle : public engine::Component {
 public:
  float period = 3.0f;
  void Update() override;
};

}  // namespace ld::scenes
