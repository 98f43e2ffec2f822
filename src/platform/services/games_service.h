#pragma once
// The games service client (leaderboards, achievements, sign-in) as the game reaches it. Callbacks
// may come at once or later, always on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ld::services {

enum class TimeScope { Today, Week, AllTime };
enum class UserScope { Global, FriendsOnly };

struct ScoreEntry {
  std::string userID;
  std::int64_t value = 0;
  std::string formattedValue;
  int rank = 0;
  std::string date;  // the day the score was made, "2026-12-24"; empty when the service gives none
};

struct UserProfile {
  std::string id;
  std::string userName;
};

// A leaderboard query: set the identifier and scopes, load it, then read the title and the scores.
struct Leaderboard {
  std::string id;
  TimeScope timeScope = TimeScope::AllTime;
  UserScope userScope = UserScope::Global;
  std::string title;               // filled by a successful load
  std::vector<ScoreEntry> scores;  // best first
};

class GamesServiceClient {
 public:
  using Done = std::function<void(bool success)>;
  using ProfilesLoaded = std::function<void(const std::vector<UserProfile>& profiles)>;

  virtual ~GamesServiceClient() = default;

  // Makes this client the game's social provider.
  virtual void Activate() = 0;
  virtual bool activated() const = 0;
  virtual bool authenticated() const = 0;
  virtual void Authenticate(Done done) = 0;
  virtual void SignOut() = 0;
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ReportProgress(std::string_view achievementId, double percent, Done done) = 0;
  // Posts a score to a leaderboard. A client that keeps no scores refuses it.
  virtual void ReportScore(std::string_view /*leaderboardId*/, std::int64_t /*score*/, Done done) {
    if (done) done(false);
  }
  // The client keeps the query alive until done has run.
  virtual void LoadScores(std::shared_ptr<Leaderboard> board, Done done) = 0;
  // Profiles of the users it knows, in the order asked; unknown users are left out.
  virtual void LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded done) = 0;
};

// The client the game talks to; set by the app (or a test), not owned. Null when there is none.
GamesServiceClient* CurrentGamesService();
void SetCurrentGamesService(GamesServiceClient* client);

}  // namespace ld::services
