#pragma once
// A pulsing prop: its scale tweens between 1 and 0.2, half a second each way, for its whole life.
#include "platform/engine/component.h"

namespace ld {

class ScaleUpDown : public engine::Component {
 public:
  void Start() override;
  void ScaleUp();
  void ScaleDown();

  LD_NAMED_METHODS(LD_NAMED(ScaleUpDown, ScaleUp), LD_NAMED(ScaleUpDown, ScaleDown))
};

}  // namespace ld
