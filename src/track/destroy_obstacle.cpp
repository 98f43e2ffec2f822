#include "track/destroy_obstacle.h"

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace ld {

bool IsBehindMainCamera(float worldZ) {
  const engine::Camera* camera = engine::Camera::main();
  return camera && worldZ < camera->transform().position().z;
}

void DestroyObstacle::Start() {
  // Keeps firing while the object is free, so a reused object is checked again without a restart.
  InvokeRepeating("CheckForCameraPosition", kCheckPeriod, kCheckPeriod);
}

void DestroyObstacle::CheckForCameraPosition() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  if (IsBehindMainCamera(transform().position().z)) parent->gameObject().SetActive(false);
}

}  // namespace ld
