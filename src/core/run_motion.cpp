/*
 * Pushes the saved reduced-motion setting into the loaded scene, the track first and then the
 * camera. Without a current engine nothing happens; a missing manager or camera skips only its own
 * part.
 */
#include "core/run_motion.h"

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/engine/engine.h"
#include "player/camera_follow_script.h"
#include "track/set_shader_offsets.h"

namespace ld {

void RunMotion::Apply() {
  const bool reduced = GameSettings::reducedMotion();
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return;
  if (GameManager* manager = GameManager::instance) {
    // trackCurve is only read here, so the full bend can be restored later.
    manager->platformCurveAmount = reduced ? glm::vec4(0.0f) : manager->trackCurve;
    for (engine::GameObject* object : engine->objects())
      if (auto* offsets = object->GetComponent<SetShaderOffsets>()) offsets->Apply();
  }
  if (engine::GameObject* camera = engine->FindWithTag("MainCamera"))
    if (auto* follow = camera->GetComponent<CameraFollowScript>())
      follow->SetReducedMotion(reduced);
}

}  // namespace ld
