#pragma once
// Puts the flyers under its object back where they started whenever the platform it stands on is
// moved ahead for another pass: a flock that crosses at a steady speed flies off for good, and
// without this only the platform's first pass would show it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace ld::scenes {

class CrossingAgain : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  std::vector<glm::vec3> starts_;  // the children's local positions at the start
  glm::vec3 placedAt_{0.0f};       // this object's world position at the last pass
};

}  // namespace ld::scenes
