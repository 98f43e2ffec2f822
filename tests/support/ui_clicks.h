#pragma once
// Presses an interface element through the pointer, as a finger would.
#include "platform/engine/ui.h"
#include "support/run_scene_fixture.h"

namespace ld::testing {

inline glm::vec2 CenterOf(const engine::Component& element) {
  const engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
  const engine::UIRect r = rect ? rect->screenRect() : engine::UIRect{};
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

inline void Click(RunScene& scene, const engine::Component& element) {
  const glm::vec2 at = CenterOf(element);
  scene.Press(at);
  scene.Release(at);
}

}  // namespace ld::testing
