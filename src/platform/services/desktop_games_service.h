#pragma once
// The games service on a desktop: no network, no account. It logs every request, signs in unless
// told to refuse, and answers leaderboard and profile queries from a small local table.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/games_service.h"

namespace ld::services {

class DesktopGamesService final : public GamesServiceClient {
 public:
  DesktopGamesService();

  void Activate() override;
  bool activated() const override { return activated_; }
  bool authenticated() const override { return authenticated_; }
  void Authenticate(Done done) override;
  void SignOut() override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  void ShowAchievementsUI() override;
  void ReportProgress(std::string_view achievementId, double percent, Done done) override;
  void LoadScores(std::shared_ptr<Leaderboard> board, Done done) override;
  void LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded done) override;

  // --- configuration -----------------------------------------------------------------------------
  void SetRefuseSignIn(bool refuse) { refuseSignIn_ = refuse; }
  void SetFailScoreLoads(bool fail) { failScoreLoads_ = fail; }
  // A board answered for its identifier; any other identifier gets the built-in sample board.
  void SetLeaderboard(std::string id, std::string title, std::vector<ScoreEntry> scores);
  void SetUser(UserProfile profile);

  // --- what was asked for (the front end may show it; tests check it) ---------------------------
  int signInAttempts() const { return signInAttempts_; }
  const std::vector<std::string>& leaderboardsShown() const { return leaderboardsShown_; }
  int achievementsShown() const { return achievementsShown_; }
  const std::vector<std::pair<std::string, double>>& progressReported() const {
    return progressReported_;
  }

 private:
  struct Board {
    std::string title;
    std::vector<ScoreEntry> scores;
  };

  Board sampleBoard_;
  std::map<std::string, Board, std::less<>> boards_;
  std::map<std::string, std::string, std::less<>> users_;
  bool activated_ = false;
  bool authenticated_ = false;
  bool refuseSignIn_ = false;
  bool failScoreLoads_ = false;
  int signInAttempts_ = 0;
  std::vector<std::string> leaderboardsShown_;
  int achievementsShown_ = 0;
  std::vector<std::pair<std::string, double>> progressReported_;
};

}  // namespace ld::services
