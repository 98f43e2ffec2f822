/*
 * Checks once a second whether this object's z has dropped behind the main camera's and hands the
 * parent to PlatformManager::RePosition; without a parent or manager the check does nothing.
 */
#include "track/destroy_point_on_platform.h"

#include "platform/engine/game_object.h"
#include "track/destroy_obstacle.h"
#include "track/platform_manager.h"

namespace ld {

void DestroyPointOnPlatform::Start() {
  InvokeRepeating("CheckForCameraPosition", kCheckPeriod, kCheckPeriod);
}

void DestroyPointOnPlatform::CheckForCameraPosition() {
  engine::Transform* parent = transform().parent();
  if (!parent || !PlatformManager::instance) return;
  if (IsBehindMainCamera(transform().position().z))
    PlatformManager::instance->RePosition(parent->gameObject());
}

}  // namespace ld
