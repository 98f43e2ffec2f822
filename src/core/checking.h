#pragma once
// Hides an object at scene start when a material wears the texture named "3".
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace ld {

class Checking : public engine::Component {
 public:
  std::shared_ptr<engine::Material> currentMaterial;
  engine::GameObject* Objects = nullptr;

  void Start() override;
};

}  // namespace ld
