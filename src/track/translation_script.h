#pragma once
// A prop moving back and forth along a line in its local x-y plane on physics ticks, optionally
// shown only on one leg in six.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace ld {

class TranslationScript : public engine::Component {
 public:
  float speed = 3.0f;  // movement per physics tick is speed / 300
  bool translate = false;
  float angle = 0.0f;     // degrees in the scene; radians with its sign flipped after Start
  float distance = 1.0f;  // half-length of the travel
  float radius = 0.0f;    // current signed offset along the line
  std::int32_t direction = -1;
  glm::vec2 initialPoint{0.0f};
  bool startFromBeginning = false;
  bool randomDirection = true;
  std::int32_t counter = 0;  // reversals so far

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace ld
