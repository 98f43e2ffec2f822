#pragma once
// A small panel of three buttons that exercise the games service front: sign in, post a score of
// 500, show the leaderboard. For developers; the game's own flow does not use it.
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "services/google_game_center.h"

namespace ld {

class LeaderBoardTest : public engine::Component {
 public:
  void OnGPSSignInClicked();
  void OnGPSHighScoreClicked();
  void OnGPSShowScoreClicked();

  const std::string& leaderboardId() const { return leaderboadrId; }
  void SetLeaderboardId(std::string id) { leaderboadrId = std::move(id); }

  LD_NAMED_METHODS(LD_NAMED(LeaderBoardTest, OnGPSSignInClicked),
                   LD_NAMED(LeaderBoardTest, OnGPSHighScoreClicked),
                   LD_NAMED(LeaderBoardTest, OnGPSShowScoreClicked))

 private:
  std::string leaderboadrId{GoogleGameCenter::kLeaderboardId};
};

}  // namespace ld
