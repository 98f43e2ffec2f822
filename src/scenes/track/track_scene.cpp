#include "scenes/track/track_scene.h"

#include "platform/engine/engine.h"

namespace ld::scenes {

void BuildTrack() {
  // Placeholder: a long flat ground until the platform chain exists.
  auto& ground = engine::CreateObject("Ground");
  ground.transform().localPosition = {0.0f, -0.5f, 500.0f};
  ground.transform().localScale = {30.0f, 1.0f, 1200.0f};
  ground.AddComponent<engine::Collider>();
  ground.AddComponent<engine::MeshRenderer>();
}

}  // namespace ld::scenes
