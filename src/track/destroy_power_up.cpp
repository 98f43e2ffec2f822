/*
 * Checks once a second whether this object is behind the main camera, then clears isPowerOnScreen
 * and destroys the parent.
 */
#include "track/destroy_power_up.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "track/destroy_obstacle.h"
#include "track/power_up_generator.h"

namespace ld {

void DestroyPowerUp::Start() {
  InvokeRepeating("CheckForCameraPosition", kCheckPeriod, kCheckPeriod);
}

void DestroyPowerUp::CheckForCameraPosition() {
  engine::Transform* parent = transform().parent();
  // A parent already destroyed is skipped, so the flag is not cleared again after a newer power-up
  // may have set it.
  if (!parent || parent->gameObject().destroyed()) return;
  if (!IsBehindMainCamera(transform().position().z)) return;
  if (PowerUpGenerator::instance) PowerUpGenerator::instance->isPowerOnScreen = false;
  engine::Destroy(parent->gameObject());
}

}  // namespace ld
