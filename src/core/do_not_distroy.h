#pragma once
// Keeps its scene object (and everything under it) across scene loads, from scene start on.
#include "platform/engine/component.h"

namespace ld {

class DoNotDistroy : public engine::Component {
 public:
  void Start() override;
};

}  // namespace ld
