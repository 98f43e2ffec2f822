// The leaderboard end to end on the desktop: the best score handed over at each menu start lands
// on the local board (once per score, with its day); the leaderboard button asks to sign in with
// the game's own question, shows the board only when the player accepts, and never asks again
// while signed in; the back key refuses; the top entry is read as a number and an empty board or a
// missing profile leaves it sound; the board lives in the preferences file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/user_interface_manager.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_games_service.h"
#include "platform/services/games_service.h"
#include "platform/services/local_clock.h"
#include "platform/services/log_analytics.h"
#include "platform/services/sqlite_leaderboard.h"
#include "services/game_center_screens.h"
#include "services/google_game_center.h"
#include "services/leader_board_test.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

// The board and the games service outlive the menu built on them.
struct BoardServices {
  services::SettableClock clock_{{2026, 12, 24, 9, 30, 0}};
  services::SqliteLeaderboard scores_;
  services::DesktopGamesService service_{&scores_};
};

class Leaderboard : protected BoardServices, public testing::MainMenuTest {
 protected:
  Leaderboard() {
    services::SetCurrentGamesService(&service_);
    services::SetCurrentClock(&clock_);
    GoogleGameCenter::topScoreInfo.reset();
  }
  ~Leaderboard() override {
    services::SetCurrentClock(nullptr);
    services::SetCurrentGamesService(nullptr);
  }
  std::vector<services::SqliteLeaderboard::Entry> Board() {
    return scores_.Top(GoogleGameCenter::kLeaderboardId, 10);
  }
};

TEST_F(Leaderboard, EachMenuStartPostsTheBestScoreOnceWithItsDay) {
  Open();
  EXPECT_TRUE(Board().empty()) << "a fresh installation has no run to post";
  store_.SetInt("BestDistance", 1800);
  Open();
  Open();  // the same best again: not a second entry
  clock_.Set({2026, 12, 26, 18, 0, 0});
  store_.SetInt("BestDistance", 4200);
  Open();
  const auto board = Board();
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].score, 4200);
  EXPECT_EQ(board[0].date, "2026-12-26");
  EXPECT_EQ(board[1].score, 1800);
  EXPECT_EQ(board[1].date, "2026-12-24");
  EXPECT_FALSE(service_.authenticated()) << "posting asks nobody to sign in";
}

TEST_F(Leaderboard, TheButtonAsksToSignInAndShowsTheBoardOnlyWhenAccepted) {
  store_.SetInt("BestDistance", 2500);
  Open();
  Click("Leaderboard Button");
  EXPECT_TRUE(Shown("Sign In Prompt"));
  EXPECT_TRUE(Shown("Main Screen")) << "the question is asked over the menu";
  Click("Sign In Refuse");
  EXPECT_FALSE(Shown("Sign In Prompt"));
  EXPECT_FALSE(Shown("Leaderboard Screen")) << "refused: nothing shown, the menu as it was";
  EXPECT_TRUE(Shown("Main Screen"));
  EXPECT_FALSE(service_.authenticated());

  Click("Leaderboard Button");
  Click("Sign In Accept");
  EXPECT_TRUE(service_.authenticated());
  EXPECT_TRUE(Shown("Leaderboard Screen"));
  EXPECT_EQ(TextOf("Leaderboard Row 1 Score"), "2500");
  EXPECT_EQ(TextOf("Leaderboard Row 1 Date"), "2026-12-24");
  EXPECT_FALSE(Shown("Leaderboard Row 2"));
  EXPECT_FALSE(Shown("Leaderboard Empty"));
  EXPECT_EQ(service_.signInAttempts(), 2);

  // Signed in: the board at once, no question.
  Click("Leaderboard Screen Back");
  Click("Leaderboard Button");
  EXPECT_FALSE(Shown("Sign In Prompt"));
  EXPECT_TRUE(Shown("Leaderboard Screen"));
  EXPECT_EQ(service_.leaderboardsShown().size(), 2u);

  // Signing out brings the question back.
  Click("Leaderboard Sign Out");
  EXPECT_TRUE(Shown("Main Screen"));
  Click("Leaderboard Button");
  EXPECT_TRUE(Shown("Sign In Prompt"));
}

TEST_F(Leaderboard, TheBackKeyRefusesTheQuestionAndDoesNotAskToLeave) {
  services::LogAnalytics analytics;
  services::SetCurrentAnalytics(&analytics);
  Open();
  Click("Leaderboard Button");
  engine_.input().PressBack();
  engine_.Step(kDt);
  for (int i = 0; i < 60; ++i) engine_.Step(kDt);
  EXPECT_FALSE(Shown("Sign In Prompt"));
  EXPECT_TRUE(Shown("Main Screen"));
  EXPECT_FALSE(Shown("Exit Screen"));
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_FALSE(service_.authenticated());
  services::SetCurrentAnalytics(nullptr);
}

TEST_F(Leaderboard, AnEmptyBoardSaysSoAndAQuestionLeftOpenIsAnsweredNo) {
  Open();
  Click("Leaderboard Button");
  Click("Sign In Accept");
  EXPECT_TRUE(Shown("Leaderboard Empty"));
  EXPECT_FALSE(Shown("Leaderboard Row 1"));

  service_.SignOut();
  bool answered = false, accepted = true;
  GameCenterScreens::instance->screens->Show(MenuScreen::Main);
  service_.Authenticate([&](bool ok) {
    answered = true;
    accepted = ok;
  });
  EXPECT_TRUE(Shown("Sign In Prompt"));
  engine_.LoadScene("Game Play");
  engine_.Step(kDt);
  EXPECT_TRUE(answered) << "the menu went with the question open";
  EXPECT_FALSE(accepted);
}

TEST_F(Leaderboard, TheTopEntryIsReadAsANumberAndAnEmptyBoardOrMissingProfileLeaveItSound) {
  Open();
  service_.SetRefuseSignIn(false);
  service_.SetLeaderboard("formatted", "Runs", {{"u1", 12345, "12,345 m", 1, ""}});
  service_.SetUser({"u1", "Ana"});
  service_.Authenticate({});  // through the question: accept it
  Click("Sign In Accept");
  ASSERT_TRUE(service_.authenticated());
  const int asked = service_.signInAttempts();
  GoogleGameCenter::getTopScore("formatted");
  ASSERT_TRUE(GoogleGameCenter::topScoreInfo);
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->name, "Ana");
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->score, 12345);
  EXPECT_EQ(service_.signInAttempts(), asked) << "signed in: not asked again";
  EXPECT_FALSE(Shown("Sign In Prompt"));

  service_.SetLeaderboard("empty", "Nobody yet", {});
  GoogleGameCenter::getTopScore("empty");
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->name, "Ana") << "an empty board changes nothing";
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->score, 12345);

  service_.SetLeaderboard("stranger", "Runs", {{"u9", 77, "77", 1, ""}});
  GoogleGameCenter::getTopScore("stranger");
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->name, "**unk_u9**");
  EXPECT_EQ(GoogleGameCenter::topScoreInfo->score, 77);
}

TEST_F(Leaderboard, TheTestPanelPostsToItsOwnBoardAndAMissingServiceCostsNothing) {
  Open();
  engine::GameObject& panel = engine_.CreateObject("Leader Board Test");
  auto& test = panel.AddComponent<LeaderBoardTest>();
  test.SetLeaderboardId("CgkIlaneDashEAIQDA");
  test.OnGPSSignInClicked();
  EXPECT_FALSE(Shown("Sign In Prompt")) << "signing in waits for a screen of the service";
  test.OnGPSHighScoreClicked();
  EXPECT_TRUE(Board().empty()) << "the game's board is the player's runs only";
  EXPECT_EQ(scores_.Top("CgkIlaneDashEAIQDA", 10).size(), 1u);

  services::SetCurrentGamesService(nullptr);
  store_.SetInt("BestDistance", 900);
  Open();  // the score hook is skipped with a log line; the menu works
  EXPECT_TRUE(Shown("Main Screen"));
  Click("Leaderboard Button");
  EXPECT_FALSE(Shown("Sign In Prompt"));
  EXPECT_TRUE(Shown("Main Screen"));
}

// Rows a hostile file (or service) holds are drawn within their row: a score too long for it is
// left out, and a day is cut at a character, without control characters or broken sequences.
TEST_F(Leaderboard, HostileRowsAreDrawnWithinTheirRows) {
  const std::string id(GoogleGameCenter::kLeaderboardId);
  scores_.Add(id, 999'999'999'999'999, "2026-12-24");  // would wrap in its row
  // 30 bytes, then a character of 3 bytes across the 32nd: the store's own cut splits it.
  scores_.Add(id, 900, std::string(30, '1') + "\xe6\x97\xa5");
  scores_.Add(id, 800, "2026\n12\x01-24\x7f");
  scores_.Add(id, 700, "\xe6\x97\xa5\xff\xe6\x97");  // a character, a stray byte, half of one
  Open();
  Click("Leaderboard Button");
  Click("Sign In Accept");
  ASSERT_TRUE(Shown("Leaderboard Screen"));
  EXPECT_EQ(TextOf("Leaderboard Row 1 Score"), "900");
  EXPECT_EQ(TextOf("Leaderboard Row 1 Date"), std::string(16, '1'));
  EXPECT_EQ(TextOf("Leaderboard Row 2 Date"), "202612-24");
  EXPECT_EQ(TextOf("Leaderboard Row 3 Date"), "\xe6\x97\xa5");
  EXPECT_FALSE(Shown("Leaderboard Row 4"));
}

TEST(SqliteLeaderboard, OnlyWholeNumberScoresThatFitARowAreRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lanedash-board-hostile-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.db";
  {
    services::SqliteLeaderboard board(file);  // makes the table
    ASSERT_TRUE(board.Add("b", 42, "2026-12-24"));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO leaderboard VALUES ('b', 'lots', 'text'), "
                         "('b', x'ff00', 'blob'), ('b', 77.5, 'real'), "
                         "('b', 12345678901, 'too long')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  services::SqliteLeaderboard again(file);
  const auto top = again.Top("b", 10);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, 42);
  std::filesystem::remove_all(dir);
}

// A session whose store had no room at the start keeps the board in memory, and moves it into the
// file, with what was posted meanwhile, once the store has been opened.
TEST(SqliteLeaderboard, ABoardInMemoryMovesIntoTheFileWithItsScores) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lanedash-board-move-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.db";
  {
    services::SqliteLeaderboard earlier(file);
    ASSERT_TRUE(earlier.Add("b", 100, "2026-12-20"));
  }
  services::SqliteLeaderboard board;
  ASSERT_TRUE(board.Add("b", 300, "2026-12-24"));
  ASSERT_TRUE(board.Add("c", 7, "2026-12-24"));
  EXPECT_FALSE(board.MoveToFile(dir / "no-such-folder" / "prefs.db"));
  EXPECT_EQ(board.Top("b", 10).size(), 1u) << "still in memory, whole";
  ASSERT_TRUE(board.MoveToFile(file));
  EXPECT_TRUE(board.persistent());
  EXPECT_TRUE(board.Add("b", 200, "2026-12-25"));
  services::SqliteLeaderboard reopened(file);
  const auto top = reopened.Top("b", 10);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].score, 300);
  EXPECT_EQ(top[1].score, 200);
  EXPECT_EQ(top[2].score, 100);
  EXPECT_EQ(reopened.Top("c", 10).size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(SqliteLeaderboard, KeepsTheBoardInThePreferencesFileBesideTheStore) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lanedash-board-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.db";
  {
    services::SqliteLeaderboard board(file);
    EXPECT_TRUE(board.persistent());
    EXPECT_TRUE(board.Add("b", 300, "2026-12-24"));
    EXPECT_FALSE(board.Add("b", 300, "2026-12-25")) << "a score is on the board once";
    EXPECT_FALSE(board.Add("b", 0, "2026-12-25"));
    EXPECT_FALSE(board.Add("b", -5, "2026-12-25"));
    // Text that would be SQL is only ever a value.
    EXPECT_TRUE(board.Add("b'); DROP TABLE leaderboard; --", 10, "x"));
  }
  services::SqliteLeaderboard again(file);
  const auto top = again.Top("b", 10);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, 300);
  EXPECT_EQ(top[0].date, "2026-12-24");
  EXPECT_EQ(again.Top("b'); DROP TABLE leaderboard; --", 10).size(), 1u);

  // A file that is not a database leaves the board in memory, working.
  const std::filesystem::path junk = dir / "junk.db";
  { std::ofstream(junk) << "not a database at all, just some text that fills the header"; }
  services::SqliteLeaderboard fallback(junk);
  EXPECT_FALSE(fallback.persistent());
  EXPECT_TRUE(fallback.Add("b", 5, "2026-12-24"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ld
