/*
 * Writes to the shared material, so the curve reaches other renderers using it too; without a
 * renderer, material or GameManager nothing is written.
 */
#include "track/set_shader_offsets.h"

#include "core/game_manager.h"
#include "platform/engine/render.h"

namespace ld {

void SetShaderOffsets::Apply() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial || !GameManager::instance) return;
  renderer->sharedMaterial->SetVector("_QOffset", GameManager::instance->platformCurveAmount);
}

}  // namespace ld
