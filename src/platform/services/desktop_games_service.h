#pragma once
// The games service on a desktop: no network, no account. It logs every request and signs in on
// demand: through the game's own question when the game has installed one (GamesServiceUi), else
// by its setting. It keeps a local leaderboard of the scores posted to it (the player's best runs,
// with their days) and answers leaderboard and profile queries from it; the leaderboard "screen"
// is the game's, shown through the same interface.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/games_service.h"
#include "platform/services/sqlite_leaderboard.h"

namespace ld::services {

// The one player a desktop knows.
inline constexpr std::string_view kLocalPlayerId = "local-player";
inline constexpr std::string_view kLocalPlayerName = "You";

class DesktopGamesService final : public GamesServiceClient {
 public:
  // Scores go to `scores` (not owned; it must outlive the service), or to a board in memory.
  explicit DesktopGamesService(SqliteLeaderboard* scores = nullptr);

  void Activate() override;
  bool activated() const override { return activated_; }
  bool authenticated() const override { return authenticated_; }
  void Authenticate(Done done) override;
  void SignOut() override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  void ShowAchievementsUI() override;
  void ReportProgress(std::string_view achievementId, double percent, Done done) override;
  void ReportScore(std::string_view leaderboardId, std::int64_t score, Done done) override;
  void LoadScores(std::shared_ptr<Leaderboard> board, Done done) override;
  void LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded done) override;

  // --- configuration -----------------------------------------------------------------------------
  // Without the game's question: whether a sign-in is refused.
  void SetRefuseSignIn(bool refuse) { refuseSignIn_ = refuse; }
  // The sign-in as a later start finds it, as a games service keeps it: `signedIn` is the answer
  // the player gave last time (true: signed in at once, no question), and `remember` hears every
  // answer and sign-out after this.
  void RememberSignIn(bool signedIn, std::function<void(bool signedIn)> remember) {
    authenticated_ = signedIn;
    remember_ = std::move(remember);
  }
  void SetFailScoreLoads(bool fail) { failScoreLoads_ = fail; }
  // A board answered for its identifier instead of the local scores (tests).
  void SetLeaderboard(std::string id, std::string title, std::vector<ScoreEntry> scores);
  void SetUser(UserProfile profile);

  // --- what was asked for (tests check it) -------------------------------------------------------
  int signInAttempts() const { return signInAttempts_; }
  bool signInPending() const { return !waiting_.empty(); }
  const std::vector<std::string>& leaderboardsShown() const { return leaderboardsShown_; }
  int achievementsShown() const { return achievementsShown_; }
  const std::vector<std::pair<std::string, double>>& progressReported() const {
    return progressReported_;
  }

  static constexpr int kShownScores = 10;  // a leaderboard query answers with the best ten

 private:
  struct Board {
    std::string title;
    std::vector<ScoreEntry> scores;
  };
  void Answer(bool accepted);
  // Fills a query from a configured board or the local scores.
  void Fill(Leaderboard& board) const;

  std::unique_ptr<SqliteLeaderboard> ownScores_;
  SqliteLeaderboard* scores_ = nullptr;
  std::map<std::string, Board, std::less<>> boards_;
  std::map<std::string, std::string, std::less<>> users_;
  std::vector<Done> waiting_;  // sign-ins waiting for the player's answer
  bool activated_ = false;
  bool authenticated_ = false;
  bool refuseSignIn_ = false;
  std::function<void(bool)> remember_;
  bool failScoreLoads_ = false;
  int signInAttempts_ = 0;
  std::vector<std::string> leaderboardsShown_;
  int achievementsShown_ = 0;
  std::vector<std::pair<std::string, double>> progressReported_;
};

}  // namespace ld::services
