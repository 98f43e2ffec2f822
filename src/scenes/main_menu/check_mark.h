#pragma once
// A check mark the player reads but does not press: a dark box that shows a green tick while its
// toggle is on.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

engine::Toggle& CheckMark(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                          glm::vec2 offset, float size);

}  // namespace ld::scenes
