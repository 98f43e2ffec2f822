#pragma once
// The currency icons and counters every screen shares: a gold coin, a cyan gem, and a pill with an
// icon and a number.
#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes::ui {

// A coin: a gold disc with a lighter centre.
void CoinIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset, float size);
// A gem: a cyan rounded square with a white glint.
void GemIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset, float size);

// A padlock: a grey shackle over a gold body with a dark keyhole; `size` is its height. Returns
// its object, to be shown and hidden.
engine::GameObject& LockIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                             float size);

// A power-up's sign, `size` across: 0 a horseshoe magnet, 1 a rocket pack (the flights), 2 a 2x
// disc; drawn in `color`. Returns its object.
engine::GameObject& PowerUpIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                                float size, int kind, glm::vec4 color);
inline const glm::vec4 kMagnetColor{229.0f / 255.0f, 57.0f / 255.0f, 53.0f / 255.0f, 1.0f};
inline const glm::vec4 kFlightColor{1.0f, 159.0f / 255.0f, 28.0f / 255.0f, 1.0f};
inline const glm::vec4 kMultiplierColor{1.0f, 201.0f / 255.0f, 40.0f / 255.0f, 1.0f};

// A counter pill placed at `anchor` of its parent: the icon on the left, the number (returned) on
// the right.
engine::Text& Counter(const char* name, engine::Transform* parent, glm::vec2 anchor,
                      glm::vec2 offset, bool gem);

inline const glm::vec4 kGoldColor{1.0f, 201.0f / 255.0f, 40.0f / 255.0f, 1.0f};
inline const glm::vec4 kGemColor{62.0f / 255.0f, 224.0f / 255.0f, 240.0f / 255.0f, 1.0f};

}  // namespace ld::scenes::ui
