/*
 * Builds interface objects in layers: MakeElement creates an object and places its rect, MakePanel
 * and MakeLabel put an image or a text on such an element, and MakeButton makes a panel pressable
 * and gives it a caption. Each builder returns a reference to what it made, so the caller can go
 * on adjusting it.
 */
#include "scenes/main_menu/ui_kit.h"

#include <utility>

namespace ld::scenes::ui {

engine::GameObject& MakeCanvas(std::string name, int sortingOrder) {
  engine::GameObject& object = engine::CreateObject(std::move(name));
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {720.0f, 1280.0f};
  canvas.sortingOrder = sortingOrder;
  object.AddComponent<engine::RectTransform>();
  return object;
}

// MakePanel and MakeLabel both come through here, so a change to how elements are parented or
// placed reaches buttons too.
engine::GameObject& MakeElement(std::string name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 offset, glm::vec2 size) {
  engine::GameObject& object = engine::CreateObject(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().Place(anchor, offset, size);
  return object;
}

engine::Image& MakePanel(std::string name, engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, glm::vec4 color, float cornerRadius) {
  engine::GameObject& object = MakeElement(std::move(name), parent, anchor, offset, size);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

engine::Text& MakeLabel(std::string name, engine::Transform& parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size, std::string text, float fontSize,
                        glm::vec4 color) {
  engine::GameObject& object = MakeElement(std::move(name), parent, anchor, offset, size);
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Button& MakeButton(std::string name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, std::string caption, glm::vec4 color,
                           float fontSize) {
  // The button goes on the same object as the panel's image, so the background can be reached from
  // the returned button through its object.
  engine::Image& image = MakePanel(std::move(name), parent, anchor, offset, size, color, 24.0f);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  engine::GameObject& text = engine::CreateObject("Text", &image.transform());
  // The caption's rect stretches over the button instead of taking a size of its own, so it fits
  // whatever size was passed.
  text.AddComponent<engine::RectTransform>().Stretch();
  auto& label = text.AddComponent<engine::Text>();
  label.text = std::move(caption);
  label.fontSize = fontSize;
  label.bold = true;
  return button;
}

}  // namespace ld::scenes::ui
