/*
 * Keeps a switch's face colour, knob and word in step with its state text. AddSwitchLook wires the
 * parts once; LateUpdate then reads the text each frame and redraws when the look or the button's
 * height has changed.
 */
#include "scenes/switch_look.h"

#include "core/game_texts.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

constexpr float kInset = 7.0f;  // the knob's gap to the face's edge

}  // namespace

void SwitchLook::LateUpdate() {
  if (!face || !state) return;
  const std::string& text = state->text;
  const Look look = text == Texts::Get(TextId::SettingOn)    ? Look::On
                    : text == Texts::Get(TextId::SettingOff) ? Look::Off
                                                             : Look::Choice;
  const auto* rect = face->GetComponent<engine::RectTransform>();
  const float height = rect ? rect->sizeDelta.y : 0.0f;
  // The look starts as Unknown, which no text gives, so the first pass always draws. A colour
  // field changed later shows only at the next change of look or height.
  if (look == look_ && height == height_) return;
  look_ = look;
  height_ = height;
  face->color = look == Look::On ? onColor : look == Look::Off ? offColor : choiceColor;
  // For a button 72 high the knob is 72 - 14 = 58 across, and the word moves (58 + 7) / 2 = 32.5
  // away from it.
  const float size = height - 2.0f * kInset;
  if (knob) {
    knob->gameObject().SetActive(look != Look::Choice);
    const float side = look == Look::On ? 1.0f : 0.0f;
    // Anchors and pivot share one side, so the offset below is the gap to that edge.
    knob->anchorMin = knob->anchorMax = knob->pivot = {side, 0.5f};
    knob->anchoredPosition = {look == Look::On ? -kInset : kInset, 0.0f};
    knob->sizeDelta = {size, size};
    if (auto* image = knob->GetComponent<engine::Image>()) image->cornerRadius = size * 0.5f;
  }
  // The word keeps clear of the knob.
  if (auto* words = state->GetComponent<engine::RectTransform>())
    words->anchoredPosition.x = look == Look::On    ? -(size + kInset) * 0.5f
                                : look == Look::Off ? (size + kInset) * 0.5f
                                                    : 0.0f;
}

SwitchLook& AddSwitchLook(engine::Button& button, engine::Text& state, glm::vec4 choiceColor) {
  // The size and radius here hold only until the first LateUpdate.
  engine::Image& knob = ui::Panel(button.gameObject().name + " Knob", &button.transform(),
                                  ui::kLeft, {kInset, 0}, {40, 40}, glm::vec4(1.0f), 20.0f);
  auto& look = button.gameObject().AddComponent<SwitchLook>();
  look.face = button.GetComponent<engine::Image>();
  look.state = &state;
  look.knob = knob.GetComponent<engine::RectTransform>();
  look.choiceColor = choiceColor;
  return look;
}

}  // namespace ld::scenes
