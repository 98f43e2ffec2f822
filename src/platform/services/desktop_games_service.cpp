/*
 * Answers sign-in, leaderboard, achievement and profile requests on the local machine. Sign-in is
 * put to the current GamesServiceUi when there is one, and Answer then settles every waiting
 * caller; without one it is decided at once. The resulting flag gates showing and loading boards
 * and reporting progress. Board contents come from Fill, which prefers boards set through
 * SetLeaderboard over the score store. Callbacks may be empty and run before the method returns,
 * except for a sign-in still waiting on the player.
 */
#include "platform/services/desktop_games_service.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/services/games_service_ui.h"
#include "platform/services/local_clock.h"

namespace ld::services {

namespace {
constexpr std::string_view kModule = "GamesService";
constexpr std::string_view kLocalTitle = "Your best runs";

// Takes the day from CurrentClock, so whichever clock is set there decides the date stored with a
// score.
std::string Today() {
  const LocalDateTime now = CurrentClock().Now();
  return FormatLocalDateTime(now).substr(0, 10);
}
}  // namespace

// A store passed in is only pointed to and must outlive this service; with null, the service
// creates one and owns it through ownScores_.
DesktopGamesService::DesktopGamesService(SqliteLeaderboard* scores) : scores_(scores) {
  if (!scores_) {
    ownScores_ = std::make_unique<SqliteLeaderboard>();
    scores_ = ownScores_.get();
  }
  // Registers the id that Fill writes into local rows, so LoadUsers can turn it into a name.
  users_.emplace(std::string(kLocalPlayerId), std::string(kLocalPlayerName));
}

void DesktopGamesService::Activate() {
  activated_ = true;
  engine::Log(kModule, "desktop games service activated");
}

void DesktopGamesService::Authenticate(Done done) {
  // Counts every call, including those made when already signed in.
  ++signInAttempts_;
  if (authenticated_) {
    if (done) done(true);
    return;
  }
  GamesServiceUi* ui = CurrentGamesServiceUi();
  if (!ui) {
    // With nobody to ask, refuseSignIn_ decides, and remember_ is not told of the outcome.
    authenticated_ = !refuseSignIn_;
    engine::Log(kModule, authenticated_ ? "sign-in succeeded" : "sign-in refused");
    if (done) done(authenticated_);
    return;
  }
  // One question however many ask while it is open; every asker hears the answer.
  waiting_.push_back(std::move(done));
  // A size of 1 means this caller opens the question; later ones only queue. Empty callbacks are
  // queued as well, because the size is what marks a question as open.
  if (waiting_.size() > 1) return;
  engine::Log(kModule, "asking the player to sign in");
  // The callback holds this, so the service must still exist when the answer arrives.
  ui->AskToSignIn([this](bool accepted) { Answer(accepted); });
}

void DesktopGamesService::Answer(bool accepted) {
  authenticated_ = accepted;
  if (remember_) remember_(accepted);
  engine::Log(kModule, accepted ? "sign-in accepted" : "sign-in refused");
  std::vector<Done> waiting;
  // Emptied before any callback runs: one that calls Authenticate again after a refusal then opens
  // a new question instead of growing the vector being walked.
  waiting.swap(waiting_);
  for (Done& done : waiting)
    if (done) done(accepted);
}

// Leaves waiting_ alone, so a question still open can be answered later and sets the state again.
void DesktopGamesService::SignOut() {
  authenticated_ = false;
  if (remember_) remember_(false);
  engine::Log(kModule, "signed out");
}

void DesktopGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
  if (!authenticated_) {
    engine::LogWarning(kModule,
                       "not signed in: leaderboard " + std::string(leaderboardId) + " not shown");
    return;
  }
  // Recorded once signed in, whether or not there is an interface to show the board.
  leaderboardsShown_.emplace_back(leaderboardId);
  engine::Log(kModule, "showing leaderboard " + std::string(leaderboardId));
  if (GamesServiceUi* ui = CurrentGamesServiceUi()) {
    Leaderboard board;
    board.id = std::string(leaderboardId);
    Fill(board);
    ui->ShowLeaderboard(board);
  }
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
  // Only accepted reports are recorded; a refused one is logged and passes false to done.
  const bool ok = authenticated_;
  if (ok) progressReported_.emplace_back(std::string(achievementId), percent);
  engine::Log(kModule, "progress " + std::to_string(percent) + "% for " +
                           std::string(achievementId) + (ok ? "" : " refused: not signed in"));
  if (done) done(ok);
}

void DesktopGamesService::ReportScore(std::string_view leaderboardId, std::int64_t score,
                                      Done done) {
  // The board is this machine's own record of the player's runs: it is kept whether or not the
  // player has signed in; signing in is what shows it.
  const bool added = scores_->Add(leaderboardId, score, Today());
  engine::Log(kModule, "score " + std::to_string(score) + " for " + std::string(leaderboardId) +
                           (added ? " posted" : " already on the board (or nothing to post)"));
  // Passes on what Add returned, so false can also mean the score was already on the board.
  if (done) done(added);
}

// Needs board.id set beforehand, as it selects the source. A board set by hand is copied with its
// own ranks; otherwise rows are numbered in the order Top returns them, so three entries get ranks
// 1, 2 and 3.
void DesktopGamesService::Fill(Leaderboard& board) const {
  if (const auto it = boards_.find(board.id); it != boards_.end()) {
    board.title = it->second.title;
    board.scores = it->second.scores;
    return;
  }
  board.title = std::string(kLocalTitle);
  // A board may be loaded more than once; without this the new rows would follow the old ones.
  board.scores.clear();
  int rank = 0;
  for (const SqliteLeaderboard::Entry& entry : scores_->Top(board.id, kShownScores))
    board.scores.push_back({std::string(kLocalPlayerId), entry.score, std::to_string(entry.score),
                            ++rank, entry.date});
}

void DesktopGamesService::LoadScores(std::shared_ptr<Leaderboard> board, Done done) {
  // The null test comes first and is part of ok, so Fill never dereferences a missing board. On
  // failure the caller's board is left as it was.
  const bool ok = board && authenticated_ && !failScoreLoads_;
  if (ok) Fill(*board);
  engine::Log(kModule, std::string(ok ? "loaded" : "failed to load") + " scores of " +
                           (board ? board->id : std::string("(no board)")));
  if (done) done(ok);
}

void DesktopGamesService::LoadUsers(const std::vector<std::string>& userIds, ProfilesLoaded done) {
  std::vector<UserProfile> profiles;
  // Unknown ids are skipped, so the result can be shorter than userIds and must be matched by id,
  // not by position. A repeated id yields a repeated profile.
  for (const std::string& id : userIds)
    if (const auto it = users_.find(id); it != users_.end()) profiles.push_back({id, it->second});
  engine::Log(kModule, "loaded " + std::to_string(profiles.size()) + " of " +
                           std::to_string(userIds.size()) + " user profiles");
  if (done) done(profiles);
}

void DesktopGamesService::SetLeaderboard(std::string id, std::string title,
                                         std::vector<ScoreEntry> scores) {
  // Replaces any board already set under this id, and from then on hides the stored scores for it.
  boards_[std::move(id)] = Board{std::move(title), std::move(scores)};
}

void DesktopGamesService::SetUser(UserProfile profile) {
  // An id already present gets the new name, the local player's included.
  users_[std::move(profile.id)] = std::move(profile.userName);
}

}  // namespace ld::services
