#pragma once
// The look of a settings switch: its button says ON or OFF, and this shows the state at a glance
// as well, in the face's colour (green on, grey off) and a white knob at the right (on) or the
// left (off), the word beside it. A switch between choices (the language) keeps a plain face and
// no knob. It follows the state text, whoever writes it.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

class SwitchLook : public engine::Component {
 public:
  engine::Image* face = nullptr;
  engine::Text* state = nullptr;
  engine::RectTransform* knob = nullptr;
  glm::vec4 onColor{0.2f, 0.7f, 0.35f, 1.0f};
  glm::vec4 offColor{0.35f, 0.38f, 0.45f, 1.0f};
  glm::vec4 choiceColor{0.18f, 0.5f, 0.93f, 1.0f};

  void LateUpdate() override;

  enum class Look { Unknown, On, Off, Choice };
  Look look() const { return look_; }

 private:
  Look look_ = Look::Unknown;
  float height_ = -1.0f;
};

// Gives a settings switch button (with its state label) a knob and a SwitchLook.
SwitchLook& AddSwitchLook(engine::Button& button, engine::Text& state, glm::vec4 choiceColor);

}  // namespace ld::scenes
