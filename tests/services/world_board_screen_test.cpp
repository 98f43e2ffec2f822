// The leaderboard screen with a world leaderboard: the world's top of all time and of the week
// with names, and the player's rank; the local board with a note while the server cannot be
// reached, turning to the world's once it answers; and the local board as before without a client.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/game_texts.h"
#include "platform/services/desktop_games_service.h"
#include "platform/services/games_service.h"
#include "platform/services/sqlite_leaderboard.h"
#include "platform/services/world_board.h"
#include "services/world_board_screen.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

// A client that answers from what the test put in it.
class StandInBoard final : public services::WorldBoardClient {
 public:
  void Submit(std::string, std::int64_t) override {}
  void Refresh() override { ++refreshes; }
  std::optional<services::WorldBoardView> board() const override { return view; }
  std::string name() const override { return shownName; }
  bool SetName(const std::string& n) override {
    if (!services::IsBoardName(n)) return false;
    shownName = n;
    return true;
  }
  std::string shownName = "Tester";
  int pending() const override { return 0; }

  std::optional<services::WorldBoardView> view;
  int refreshes = 0;
};

struct Services {
  services::SqliteLeaderboard scores_;
  services::DesktopGamesService service_{&scores_};
  StandInBoard world_;
};

class WorldBoardScreenTest : protected Services, public testing::MainMenuTest {
 protected:
  WorldBoardScreenTest() {
    services::SetCurrentGamesService(&service_);
    services::SetCurrentWorldBoard(&world_);
  }
  ~WorldBoardScreenTest() override {
    services::SetCurrentWorldBoard(nullptr);
    services::SetCurrentGamesService(nullptr);
  }
};

services::WorldBoardView SampleView() {
  services::WorldBoardView v;
  v.allTime = {
      {"Dash Kid", 6167, "2026-12-01"}, {"Tomo", 5767, "2026-12-20"}, {"Mei", 5547, "2026-12-24"}};
  v.week = {{"Mei", 5547, "2026-12-24"}};
  v.ownRank = 3;
  v.ownBest = 5547;
  return v;
}

TEST_F(WorldBoardScreenTest, TheWorldsTopOfAllTimeAndOfTheWeekWithNamesAndTheOwnRank) {
  world_.view = SampleView();
  Open();
  Click("Leaderboard Button");
  EXPECT_TRUE(Shown("Leaderboard Screen"));
  EXPECT_FALSE(Shown("Sign In Prompt")) << "the world board needs no sign-in";
  EXPECT_GE(world_.refreshes, 1);
  EXPECT_TRUE(Shown("Leaderboard World Row 3"));
  EXPECT_FALSE(Shown("Leaderboard World Row 4"));
  EXPECT_FALSE(Shown("Leaderboard Row 1")) << "the local rows are not shown";
  EXPECT_FALSE(Shown("Leaderboard Sign Out"));
  EXPECT_EQ(TextOf("Leaderboard World Row 1 Name"), "Dash Kid");
  EXPECT_EQ(TextOf("Leaderboard World Row 1 Score"), "6167");
  EXPECT_EQ(TextOf("Leaderboard World Row 2 Date"), "2026-12-20");
  EXPECT_NE(TextOf("Leaderboard Own Rank").find("3"), std::string::npos);
  EXPECT_NE(TextOf("Leaderboard Own Rank").find("5547"), std::string::npos);
  Click("Leaderboard This Week");
  EXPECT_EQ(TextOf("Leaderboard World Row 1 Name"), "Mei");
  EXPECT_FALSE(Shown("Leaderboard World Row 2"));
  Click("Leaderboard All Time");
  EXPECT_TRUE(Shown("Leaderboard World Row 3"));
}

TEST_F(WorldBoardScreenTest, OfflineTheLocalBoardShowsWithANoteUntilTheWorldsComes) {
  service_.SetRefuseSignIn(false);
  store_.SetInt("BestDistance", 2500);
  Open();
  Click("Leaderboard Button");
  if (Shown("Sign In Prompt")) Click("Sign In Accept");
  EXPECT_TRUE(Shown("Leaderboard Screen"));
  EXPECT_TRUE(Shown("Leaderboard Row 1")) << "the local board";
  EXPECT_FALSE(Shown("Leaderboard World Row 1"));
  EXPECT_TRUE(Shown("Leaderboard Own Rank"));
  EXPECT_EQ(TextOf("Leaderboard Own Rank"), Texts::String(TextId::WorldOffline));
  // The server answers: the open screen turns to the world's board by itself.
  world_.view = SampleView();
  Step(30);
  EXPECT_TRUE(Shown("Leaderboard World Row 1"));
  EXPECT_FALSE(Shown("Leaderboard Row 1"));
}

TEST_F(WorldBoardScreenTest, TheBoardNameIsChangedWithButtonsAloneAndARefusedOneSaysWhy) {
  world_.view = SampleView();
  world_.shownName = "Mei";
  Open();
  Click("Leaderboard Button");
  Step();  // the row follows the world view a frame later
  EXPECT_TRUE(Shown("Leaderboard Name Row"));
  EXPECT_EQ(TextOf("Leaderboard Name"), "Mei");
  EXPECT_FALSE(Shown("Leaderboard Name Picker"));
  Click("Leaderboard Name Change");
  EXPECT_TRUE(Shown("Leaderboard Name Picker"));
  EXPECT_EQ(TextOf("Leaderboard Name"), "[M]ei");
  Click("Leaderboard Name Down");                               // M back to L
  for (int i = 0; i < 3; ++i) Click("Leaderboard Name Right");  // past the end: a new letter
  Click("Leaderboard Name Up");
  EXPECT_EQ(TextOf("Leaderboard Name"), "Lei[B]");
  Click("Leaderboard Name Change");  // DONE
  EXPECT_EQ(world_.shownName, "LeiB");
  EXPECT_FALSE(Shown("Leaderboard Name Picker"));
  EXPECT_EQ(TextOf("Leaderboard Name"), "LeiB");

  // A name the server would refuse: two letters (a stored one of another shape, say).
  world_.shownName = "Ab";
  Click("Leaderboard Name Change");
  Click("Leaderboard Name Change");
  EXPECT_TRUE(Shown("Leaderboard Name Rule"));
  EXPECT_TRUE(Shown("Leaderboard Name Picker")) << "still editing";
  EXPECT_EQ(world_.shownName, "Ab");
  Click("Leaderboard Name Right");
  Click("Leaderboard Name Right");
  Click("Leaderboard Name Change");
  EXPECT_EQ(world_.shownName, "AbA");
  EXPECT_FALSE(Shown("Leaderboard Name Rule"));
}

TEST_F(WorldBoardScreenTest, WithoutAClientTheLeaderboardIsTheLocalOne) {
  services::SetCurrentWorldBoard(nullptr);
  store_.SetInt("BestDistance", 2500);
  Open();
  Click("Leaderboard Button");
  if (Shown("Sign In Prompt")) Click("Sign In Accept");
  EXPECT_TRUE(Shown("Leaderboard Row 1"));
  EXPECT_FALSE(Shown("Leaderboard Own Rank"));
  EXPECT_FALSE(Shown("Leaderboard Name Row"));
  EXPECT_TRUE(Shown("Leaderboard Sign Out"));
}

}  // namespace
}  // namespace ld
