#pragma once
// Settings for scattering copies of a template over terrain. Nothing reads them at run time; the
// component carries them for the scene's builder.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace ld {

class TerrainRand : public engine::Component {
 public:
  engine::ObjectTemplate objectTemplate;
  std::int32_t count = 1000;
  float randomRotationX = 0.0f;
  float randomRotationY = 0.0f;
  float randomRotationZ = 0.0f;
};

}  // namespace ld
