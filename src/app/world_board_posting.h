#pragma once
// Hands each finished run to the world leaderboard's client: once a run's game-over summary has
// computed its final score, the run's recording so far (which holds every frame up to the
// summary) and that score go to the client, which posts them on its own time. A run being
// watched again is not posted; a run is handed over once.
#include <memory>

#include "core/run_replays.h"
#include "platform/engine/engine.h"
#include "platform/services/world_board.h"

namespace ld::app {

class WorldBoardPosting {
 public:
  // Neither is owned; both must outlive this.
  WorldBoardPosting(engine::Engine& engine, RunReplays& replays, services::WorldBoardClient& board);
  WorldBoardPosting(const WorldBoardPosting&) = delete;
  WorldBoardPosting& operator=(const WorldBoardPosting&) = delete;

  int handedOver() const { return handedOver_; }

 private:
  void AfterFrame();

  engine::Engine& engine_;
  RunReplays& replays_;
  services::WorldBoardClient& board_;
  std::shared_ptr<WorldBoardPosting*> self_;  // the engine's hooks reach this only while it lives
  bool posted_ = false;                       // this load of the run scene has been handed over
  int handedOver_ = 0;
};

}  // namespace ld::app
