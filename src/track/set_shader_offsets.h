#pragma once
// Writes the track's curve (GameManager.platformCurveAmount) into its renderer's shared material,
// the "_QOffset" vector the renderer bends the world by.
#include "platform/engine/component.h"

namespace ld {

class SetShaderOffsets : public engine::Component {
 public:
  void Start() override { Apply(); }
  // Writes the curve again (reduced motion switched during a run).
  void Apply();
};

}  // namespace ld
