#include "platform/services/desktop_games_service.h"

#include <string>

#include "platform/engine/log.h"

namespace ld::services {

namespace {
constexpr std::string_view kModule = "GamesService";
}

DesktopGamesService::DesktopGamesService() {
  sampleBoard_ = Board{"Lane Dash (desktop)",
                       {{"desktop-1", 5200, "5200", 1, ""},
                        {"desktop-2", 3100, "3100", 2, ""},
                        {"desktop-3", 900, "900", 3, ""}}};
  users_ = {{"desktop-1", "Desktop Runner"},
            {"desktop-2", "Second Runner"},
            {"desktop-3", "Third Runner"}};
}

void DesktopGamesService::Activate() {
  activated_ = true;
  engine::Log(kModule, "desktop games service activated");
}

void DesktopGamesService::Authenticate(Done done) {
  ++signInAttempts_;
  authenticated_ = !refuseSignIn_;
  engine::Log(kModule, authenticated_ ? "sign-in succeeded" : "sign-in refused");
  if (done) done(authenticated_);
}

void DesktopGamesService::SignOut() {
  authenticated_ = false;
  engine::Log(kModule, "signed out");
}

void DesktopGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
  if (!authenticated_) {
    engine::LogWarning(kModule,
                       "not signed in: leaderboard " + std::string(leaderboardId) + " not shown");
    return;
  }
  leaderboardsShown_.emplace_back(leaderboardId);
  engine::Log(kModule, "showing leaderboard " + std::string(leaderboardId));
}

void DesktopGamesService::ShowAchievementsUI() {
  if (!authenticated_) {
    engine::LogWarning(kModule, "not signed in: achievements not shown");
    return;
  }
  ++achievementsShown_;
  engine::Log(kModule, "showing achievements");
}

void DesktopGamesService::ReportProgress(std::string_view achievementId, double percent,
                                         Done done) {
  const bool ok = authenticated_;
  if (ok) progressReported_.emplace_back(std::string(achievementId), percent);
  engine::Log(kModule, "progress " + std::to_string(percent) + "% for " +
                           std::string(achievementId) + (ok ? "" : " refused: not signed in"));
  if (done) done(ok);
}

void DesktopGamesService::LoadScores(std::shared_ptr<Leaderboard> board, Done done) {
  const bool ok = board && authenticated_ && !failScoreLoads_;
  if (ok) {
    const auto it = boards_.find(board->id);
    const Board& source = it != boards_.end() ? it->second : sampleBoard_;
    board->title = source.title;
    board->scores = source.scores;
  }
  engine::Log(kModule, std::string(ok ? "loaded" : "failed to load") + " scores of " +
                           (board ? board->id : std::string("(no board)")));
  if (done) done(ok);
}

void DesktopGamesService::LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded done) {
  std::vector<UserProfile> profiles;
  for (const std::string& id : userIds)
    if (const auto it = users_.find(id); it != users_.end()) profiles.push_back({id, it->second});
  engine::Log(kModule, "loaded " + std::to_string(profiles.size()) + " of " +
                           std::to_string(userIds.size()) + " user profiles");
  if (done) done(profiles);
}

void DesktopGamesService::SetLeaderboard(std::string id, std::string title,
                                         std::vector<ScoreEntry> scores) {
  boards_[std::move(id)] = Board{std::move(title), std::move(scores)};
}

void DesktopGamesService::SetUser(UserProfile profile) {
  users_[std::move(profile.id)] = std::move(profile.userName);
}

}  // namespace ld::services
