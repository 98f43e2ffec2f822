#pragma once
// Small builders for interface scenes: a canvas, panels, labels and buttons placed by anchor.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes::ui {

// A canvas at the game's reference resolution (portrait 720 x 1280).
engine::GameObject& MakeCanvas(std::string name, int sortingOrder = 0);
// An element with a rect placed at `anchor` (fractions of the parent) with an offset and size in
// reference pixels.
engine::GameObject& MakeElement(std::string name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 offset, glm::vec2 size);
engine::Image& MakePanel(std::string name, engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, glm::vec4 color, float cornerRadius = 0);
engine::Text& MakeLabel(std::string name, engine::Transform& parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size, std::string text, float fontSize,
                        glm::vec4 color = glm::vec4(1.0f));
// A rounded button with a centred caption; the caption's Text is its child "Text".
engine::Button& MakeButton(std::string name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, std::string caption, glm::vec4 color,
                           float fontSize = 44.0f);

}  // namespace ld::scenes::ui
