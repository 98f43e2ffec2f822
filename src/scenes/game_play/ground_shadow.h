#pragma once
// A soft dark disc under the runner that stays on the surface it ran from while the runner is in
// the air, and shrinks and fades with the height of the jump: it shows where a jump will come down
// and keeps the figure from floating over the track.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace ld::scenes {

class GroundShadow : public engine::Component {
 public:
  engine::GameObject* runner = nullptr;
  // Drawn just above the rails' tops, so the sleepers and rails do not cut through it.
  float lift = 0.27f;
  float width = 1.5f;
  float depth = 1.3f;
  float alpha = 0.42f;

  void LateUpdate() override;
};

}  // namespace ld::scenes
