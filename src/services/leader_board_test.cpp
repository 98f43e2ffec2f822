/*
 * Hands each button press straight to GoogleGameCenter; posting and showing share one stored
 * leaderboard id, signing in needs none.
 */
#include "services/leader_board_test.h"

namespace ld {

void LeaderBoardTest::OnGPSSignInClicked() {
  GoogleGameCenter::beginSignIn();
}

void LeaderBoardTest::OnGPSHighScoreClicked() {
  GoogleGameCenter::SubmitScore(leaderboadrId, 500);
}

void LeaderBoardTest::OnGPSShowScoreClicked() {
  GoogleGameCenter::showLeaderboard(leaderboadrId);
}

}  // namespace ld
