#pragma once
// What the track adds to the rest of the run scene once the whole scene is built: the collision
// detector on the runner (with the runner's sparkle and the magnet's reach), and the objective
// lines on the game-over panel.
#include "platform/engine/component.h"
#include "progress/objective_manager.h"

namespace ld::scenes {

class TrackFittings : public engine::Component {
 public:
  _ObjectiveManager* objectives = nullptr;

  void Awake() override;

 private:
  void FitRunner();
  void ShowObjectives();
};

}  // namespace ld::scenes
