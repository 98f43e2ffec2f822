#include "scenes/game_play/ground_shadow.h"

#include <algorithm>

#include "player/player_power_manager.h"
#include "player/player_script.h"

namespace ld::scenes {

void GroundShadow::LateUpdate() {
  if (!runner) return;
  const glm::vec3 feet = runner->transform().position();
  // The height of the last surface stood on; below it once the runner drops off a roof. Flights are
  // over the track itself.
  float ground = feet.y;
  if (const PlayerScript* script = PlayerScript::instance)
    ground = std::min(feet.y, script->baseHeight);
  if (const PlayerPowerManager* power = PlayerPowerManager::instance;
      power && power->isJetpackEnabled)
    ground = 0.0f;
  const float height = std::max(feet.y - ground, 0.0f);
  const float size = std::clamp(1.0f - height / 12.0f, 0.45f, 1.0f);
  transform().SetPosition({feet.x, ground + lift, feet.z});
  transform().localScale = {width * size, 0.02f, depth * size};
  if (auto* renderer = GetComponent<engine::MeshRenderer>())
    renderer->material().color.a = alpha * size;
}

}  // namespace ld::scenes
