#pragma once
// Builders for interface elements: a canvas, and panels, labels and buttons placed by anchor
// (reference pixels of a 720 x 1280 canvas, y up).
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes::ui {

// A top-level canvas at the game's reference resolution (portrait 720 x 1280), its rect over the
// whole screen.
engine::GameObject& RootCanvas(std::string name);
// An element placed at `anchor` of its parent (anchor = pivot), offset and sized in reference
// pixels.
engine::GameObject& Element(std::string name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 offset, glm::vec2 size);
engine::GameObject& Stretched(std::string name, engine::Transform* parent, float margin = 0.0f);
// A plain coloured panel; it does not take presses unless `raycastTarget` is set on it.
engine::Image& Panel(std::string name, engine::Transform* parent, glm::vec2 anchor,
                     glm::vec2 offset, glm::vec2 size, glm::vec4 color, float cornerRadius = 0.0f);
engine::Text& Label(std::string name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, std::string text, float fontSize, glm::vec4 color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = false);

// The face of a PushButton. The default is the raised button: corners rounded by 30% of its
// height and a darker lip along the bottom, the label lifted 2 pixels off the lip. A flat button
// has no lip and its label sits in the middle.
struct ButtonFace {
  float cornerRadius = -1.0f;  // below zero: 30% of the button's height
  bool lip = true;
};

// A rounded button with a bold white label (raised by `labelRaise` pixels, to leave room for a hint
// below it); returns the button (its object carries the image too).
engine::Button& PushButton(std::string name, engine::Transform* parent, glm::vec2 anchor,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 color, std::string label,
                           float fontSize = 40.0f, float labelRaise = 0.0f, ButtonFace face = {});

inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};

}  // namespace ld::scenes::ui
