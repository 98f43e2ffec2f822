#pragma once
// A prop moving at a constant world velocity, every frame.
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace ld {

class SimpleTranslation : public engine::Component {
 public:
  glm::vec3 direction{0.0f};
  float speed = 1.0f;

  void Update() override;
};

}  // namespace ld
