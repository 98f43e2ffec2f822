/*
 * Takes the desktop games service through a refused and an accepted sign-in, score and user
 * queries, and then checks how design events are recorded. Being signed in is the gate: before it,
 * screens leave no record and progress or score requests answer false. The callbacks write to
 * locals captured by reference, and each has run by the time its call returns, so results are
 * checked on the following lines. The current analytics service is a shared pointer-like setting
 * that the last test sets and clears itself.
 */
#include "platform/services/games_service.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_games_service.h"
#include "platform/services/log_analytics.h"

namespace ld::services {
namespace {

TEST(DesktopGamesService, ScreensNeedASignInThatCanBeRefused) {
  engine::LogCapture log;
  DesktopGamesService service;
  service.SetRefuseSignIn(true);
  service.Activate();
  EXPECT_TRUE(service.activated());

  // Counts the answers, since a callback that never ran would skip the check inside it unnoticed.
  int answers = 0;
  service.Authenticate([&](bool ok) {
    ++answers;
    EXPECT_FALSE(ok);
  });
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(service.authenticated());
  service.ShowLeaderboardUI("CgkI0123456789abcd");
  service.ShowAchievementsUI();
  // Starts true so that only the callback can make it false; a refused report must still answer.
  bool reported = true;
  service.ReportProgress("CgkIachievement0001", 100.0, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
  EXPECT_TRUE(service.leaderboardsShown().empty());
  EXPECT_EQ(service.achievementsShown(), 0);

  service.SetRefuseSignIn(false);
  service.Authenticate([&](bool ok) { EXPECT_TRUE(ok); });
  EXPECT_TRUE(service.authenticated());
  service.ShowLeaderboardUI("CgkI0123456789abcd");
  service.ReportProgress("CgkIachievement0001", 100.0, {});
  // The board was requested twice but is listed once, because the request made while signed out
  // left no record.
  EXPECT_EQ(service.leaderboardsShown(), std::vector<std::string>{"CgkI0123456789abcd"});
  ASSERT_EQ(service.progressReported().size(), 1u);
  // The refused attempt counts as well: one refused and one accepted make 2.
  EXPECT_EQ(service.signInAttempts(), 2);

  service.SignOut();
  EXPECT_FALSE(service.authenticated());
  EXPECT_TRUE(log.Contains("sign-in refused"));
}

TEST(DesktopGamesService, AnswersQueriesFromItsLocalTable) {
  DesktopGamesService service;
  service.SetLeaderboard("board", "Best runs", {{"u1", 777, "777", 1, ""}});
  service.SetUser({"u1", "Ana"});
  // The caller fills in only the id; a successful load writes the title and scores into this same
  // shared object.
  auto board = std::make_shared<Leaderboard>();
  board->id = "board";

  bool loaded = true;
  service.LoadScores(board, [&](bool ok) { loaded = ok; });
  EXPECT_FALSE(loaded) << "not signed in yet";
  service.Authenticate({});
  service.LoadScores(board, [&](bool ok) { loaded = ok; });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(board->title, "Best runs");
  ASSERT_EQ(board->scores.size(), 1u);
  EXPECT_EQ(board->scores[0].formattedValue, "777");

  std::vector<UserProfile> profiles;
  service.LoadUsers({"nobody", "u1"}, [&](const std::vector<UserProfile>& p) { profiles = p; });
  // Two ids were asked for and one profile came back: an unknown id is left out, with no blank
  // entry in its place.
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles[0].userName, "Ana");

  auto other = std::make_shared<Leaderboard>();
  other->id = "unregistered";
  service.LoadScores(other, {});
  EXPECT_EQ(other->title, "Your best runs") << "other boards answer from the local scores";
  EXPECT_TRUE(other->scores.empty());

  service.SetFailScoreLoads(true);
  service.LoadScores(board, [&](bool ok) { loaded = ok; });
  // The flag was still true from the earlier successful load, so this false comes from the failing
  // one.
  EXPECT_FALSE(loaded);
}

TEST(Analytics, DesignEventsKeepTheirExactNames) {
  engine::LogCapture log;
  SetCurrentAnalytics(nullptr);
  RecordDesignEvent("Game Start ");  // no service: logged, dropped
  EXPECT_TRUE(log.Contains("dropped"));

  LogAnalytics analytics;
  SetCurrentAnalytics(&analytics);
  RecordDesignEvent("Game Start ");
  RecordDesignEvent("Game Pause ");
  SetCurrentAnalytics(nullptr);
  // Two events, not three: the one recorded without a service is not kept for later delivery. The
  // trailing spaces are part of the names.
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Game Start ", "Game Pause "}));
  EXPECT_TRUE(log.Contains("design event \"Game Pause \""));
}

}  // namespace
}  // namespace ld::services
