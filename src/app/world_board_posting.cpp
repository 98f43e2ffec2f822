#include "app/world_board_posting.h"

#include "core/game_play_gui.h"
#include "platform/engine/application.h"

namespace ld::app {

WorldBoardPosting::WorldBoardPosting(engine::Engine& engine, RunReplays& replays,
                                     services::WorldBoardClient& board)
    : engine_(engine),
      replays_(replays),
      board_(board),
      self_(std::make_shared<WorldBoardPosting*>(this)) {
  std::weak_ptr<WorldBoardPosting*> self = self_;
  engine_.AddSceneLoadHook([self](std::string_view) {
    if (const auto s = self.lock()) (*s)->posted_ = false;
  });
  // Added after the replays' own hook, so the frame of the summary is in the recording.
  engine_.AddEndOfFrameHook([self] {
    if (const auto s = self.lock()) (*s)->AfterFrame();
  });
}

void WorldBoardPosting::AfterFrame() {
  const GamePlayGUI* gui = GamePlayGUI::instance;
  if (posted_ || !gui || !gui->summaryShown() || replays_.replaying()) return;
  posted_ = true;
  std::optional<RunRecording> run = replays_.CurrentRun();
  if (!run) return;  // a session that keeps no recordings has nothing to show the server
  board_.Submit(run->Serialize(), gui->score);
  ++handedOver_;
}

}  // namespace ld::app
