#pragma once
// Turns its object slowly about its own up axis, like a figure on a display stand.
#include "platform/engine/component.h"

namespace ld::scenes {

class Turntable : public engine::Component {
 public:
  float degreesPerSecond = 30.0f;
  void Update() override;
};

}  // namespace ld::scenes
