#pragma once
// The runner: mover, motion, power-up state, the model with every character and their clips, and
// the power-up props it carries.
#include <vector>

#include "platform/engine/engine.h"
#include "player/player_script.h"

namespace ld::scenes {

struct RunnerRig {
  engine::GameObject* root = nullptr;
  PlayerScript* script = nullptr;
  std::vector<engine::GameObject*> characters;  // by character number
};

// Builds the runner at `position` (tagged "Player").
RunnerRig BuildRunner(glm::vec3 position);

// The magnet's reach under the runner: a trigger volume tagged "CoinCollector". Pulled coins are
// those it meets while the magnet runs.
engine::GameObject& AddCoinCollector(engine::Transform* runner);

// The figures of the game-over screen, by character number, under `parent`, each standing on a
// lit disc with its own clip player with "Cheer". The figure's feet are at `parent`'s origin plus
// kGameOverFeet, and everything drawn stays within kGameOverHeight above the origin.
std::vector<engine::GameObject*> BuildGameOverCharacters(engine::Transform* parent);
inline constexpr float kGameOverFeet = 0.45f;
inline constexpr float kGameOverHeight = 3.4f;

}  // namespace ld::scenes
