#pragma once
// The runner: mover, motion, power-up state, the model with both characters and their clips, and
// the power-up props it carries.
#include "platform/engine/engine.h"
#include "player/player_script.h"

namespace ld::scenes {

struct RunnerRig {
  engine::GameObject* root = nullptr;
  PlayerScript* script = nullptr;
  engine::GameObject* characters[2] = {nullptr, nullptr};
};

// Builds the runner at `position` (tagged "Player").
RunnerRig BuildRunner(glm::vec3 position);

// The magnet's reach under the runner: a trigger volume tagged "CoinCollector". Pulled coins are
// those it meets while the magnet runs.
engine::GameObject& AddCoinCollector(engine::Transform* runner);

// The figures of the game-over screen, under `parent`; each has its own clip player with "Cheer".
void BuildGameOverCharacters(engine::Transform* parent, engine::GameObject* out[2]);

}  // namespace ld::scenes
