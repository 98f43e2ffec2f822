#pragma once
// A prop turning about its own z axis by a fixed angle on every physics tick (wind wheels, fans).
#include "platform/engine/component.h"

namespace ld {

class RotationScript : public engine::Component {
 public:
  bool rotate = false;
  float speed = 1.0f;  // degrees per physics tick

  void FixedUpdate() override;
};

}  // namespace ld
