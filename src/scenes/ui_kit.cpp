/*
 * Builds interface objects in layers: Element creates an object with a placed rectangle, Panel and
 * Label add an image or a text to it, and PushButton combines all three with a button component.
 * The returned references point into engine objects, so callers can adjust a part after it is
 * built.
 */
#include "scenes/ui_kit.h"

#include <utility>

namespace ld::scenes::ui {

engine::GameObject& RootCanvas(std::string name) {
  engine::GameObject& object = engine::CreateObject(std::move(name));
  object.AddComponent<engine::Canvas>().referenceResolution = {720.0f, 1280.0f};
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

engine::GameObject& Element(std::string name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size) {
  engine::GameObject& object = engine::CreateObject(std::move(name), parent);
  object.AddComponent<engine::RectTransform>().Place(anchor, offset, size);
  return object;
}

engine::GameObject& Stretched(std::string name, engine::Transform* parent, float margin) {
  engine::GameObject& object = engine::CreateObject(std::move(name), parent);
  // The same margin goes to all four sides; zero fills the parent.
  object.AddComponent<engine::RectTransform>().Stretch(margin, margin, margin, margin);
  return object;
}

engine::Image& Panel(std::string name, engine::Transform* parent, glm::vec2 anchor,
                     glm::vec2 offset, glm::vec2 size, glm::vec4 color, float cornerRadius) {
  engine::GameObject& object = Element(std::move(name), parent, anchor, offset, size);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  // Decoration must not catch presses meant for a button beneath it, such as the lip of a
  // PushButton.
  image.raycastTarget = false;
  return image;
}

engine::Text& Label(std::string name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, std::string text, float fontSize, glm::vec4 color,
                    engine::TextAnchor alignment, bool bold) {
  engine::GameObject& object = Element(std::move(name), parent, anchor, offset, size);
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  label.bold = bold;
  return label;
}

engine::Button& PushButton(std::string name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 color, std::string label,
                           float fontSize, float labelRaise, ButtonFace face) {
  // The name is copied here, not moved, because the lip and the label build their own names from
  // it below.
  engine::GameObject& object = Element(name, parent, anchor, offset, size);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  // Only a negative radius picks the default: a button 100 high gets 30, while an explicit 0 keeps
  // square corners.
  image.cornerRadius = face.cornerRadius < 0.0f ? size.y * 0.3f : face.cornerRadius;
  image.raycastTarget = true;
  if (face.lip) {
    // A darker lip under the face reads as a pressable button.
    Panel(name + " Lip", &object.transform(), {0.5f, 0.0f}, {0.0f, 0.0f}, {size.x, 10.0f},
          color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 5.0f);
    // The lift adds to the caller's raise, so a labelRaise of 12 puts the label 14 above the
    // centre.
    labelRaise += 2.0f;
  }
  // The label's box is as large as the button, so centred text sits in the middle before the
  // raise.
  Label(name + " Label", &object.transform(), kCenter, {0.0f, labelRaise}, size, std::move(label),
        fontSize, glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, true);
  return object.AddComponent<engine::Button>();
}

}  // namespace ld::scenes::ui
