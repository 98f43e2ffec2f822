#pragma once
// A prop removed after a delay (with its collider switched off just before), and a mesh whose
// texture can be swapped for one of a list. Its operations are called by the scene's wiring.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"

namespace ld {

class ItemControl : public engine::Component {
 public:
  engine::MeshRenderer* mat = nullptr;
  std::vector<std::shared_ptr<const engine::Texture>> tex;
  engine::Collider* coll = nullptr;
  float waitTime = 0.0f;

  void InitBullet();
  void DestroyItem(float wait);
  // tex[idx], or tex[0] for an index out of range, on mat's own material. Nothing without
  // textures or without a renderer.
  void ChangeTexture(int idx);
  void ChangeTextureRandom();

 private:
  engine::Routine Remove(float wait);
};

}  // namespace ld
