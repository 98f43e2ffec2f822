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

// A counter pill placed at `anchor` of its parent: the icon on the left, the number (returned) on
// the right.
engine::Text& Counter(const char* name, engine::Transform* parent, glm::vec2 anchor,
                      glm::vec2 offset, bool gem);

inline const glm::vec4 kGoldColor{1.0f, 201.0f / 255.0f, 40.0f / 255.0f, 1.0f};
inline const glm::vec4 kGemColor{62.0f / 255.0f, 224.0f / 255.0f, 240.0f / 255.0f, 1.0f};

}  // namespace ld::scenes::ui
