#pragma once
// Shows the game-over character in front of the camera once the game-over panel has grown in, and
// keeps it hidden during the run.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld::scenes {

class GameOverStage : public engine::Component {
 public:
  engine::GameObject* panel = nullptr;    // the game-over panel whose growth reveals the stage
  engine::GameObject* content = nullptr;  // holds the characters

  void Start() override;
  void LateUpdate() override;

 private:
  bool shown_ = false;
};

}  // namespace ld::scenes
