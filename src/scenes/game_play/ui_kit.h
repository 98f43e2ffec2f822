#pragma once
// Builders for interface elements of the run scene (reference pixels of a 720 x 1280 canvas, y up).
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes::ui {

// An element placed at `anchor` of its parent (anchor = pivot), offset and sized in reference
// pixels.
engine::GameObject& Element(std::string name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size);
engine::GameObject& Stretched(std::string name, engine::Transform* parent, float margin = 0.0f);
engine::Image& Panel(std::string name, engine::Transform* parent, glm::vec2 anchor,
                     glm::vec2 offset, glm::vec2 size, glm::vec4 color, float cornerRadius = 0.0f);
engine::Text& Label(std::string name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, std::string text, float fontSize, glm::vec4 color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = false);
// A rounded button with a label (raised by `labelRaise` pixels, to leave room for a hint below it);
// returns the button (its object carries the image too).
engine::Button& PushButton(std::string name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 color, std::string label,
                           float fontSize = 40.0f, float labelRaise = 0.0f);

inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};

}  // namespace ld::scenes::ui
