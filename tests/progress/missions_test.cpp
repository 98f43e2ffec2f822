// The missions board: its 36 texts exactly, the two shown missions and their check marks, and the
// one board kept across menu loads that shows itself on each new menu.
#include "progress/missions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"

namespace ld {
namespace {

// Drives the missions board through real scene loads: the fixture's engine builds the menu over an
// in-memory store, and the tests read the board through the static Missions::Instance and the
// menu's own text objects. This list is compared entry by entry and in order, and an index into it
// is also the index of a line in boardTexts. Checks are given the written words, such as 0200 and
// Coins, while the shown lines are worded by language. The store, and the language in it, must be
// set before Load.
const std::vector<std::string> kTexts = {
    "Collect 0200 Coins",
    "Score 1000 Points",
    "Jump 10 Times",
    "Slide 10 Times",
    "Pick Up 2 Coin Magnets",
    "Pick Up 2 JetPack Magnets",
    "Pick Up 2 2x Magnets",
    "Collect 0500 Coins",
    "Score 5000 Points",
    "Jump 15 Times",
    "Slide 15 Times",
    "Pick Up 5 Coin Magnets",
    "Pick Up 5 JetPack Magnets",
    "Pick Up 5 2x Magnets",
    "Collect 0750 Coins",
    "Score 10000 Points",
    "Jump 20 Times",
    "Slide 20 Times",
    "Pick Up 10 Coin Magnets",
    "Pick Up 10 JetPack Magnets",
    "Pick Up 10 2x Magnets",
    "Collect 1000 Coins",
    "Score 15000 Points",
    "Jump 25 Times",
    "Slide 25 Times",
    "Pick Up 15 Coin Magnets",
    "Pick Up 15 JetPack Magnets",
    "Pick Up 15 2x Magnets",
    "Collect 1500 Coins",
    "Score 20000 Points",
    "Jump 30 Times",
    "Slide 30 Times",
    "Collect 2000 Coins",
    "Score 30000 Points",
    "Collect 2500 Coins",
    "Score 50000 Points",
};

class Board : public ::testing::Test {
 protected:
  // The store pointer and gameState are static and outlast a test, so both are set here before a
  // scene can load.
  Board() {
    prefs::PlayerPrefs::SetStore(&store_);
    MyGame::gameState = MyGame::GameState::None;
    scenes::RegisterScenes(engine_);
  }
  // This body runs before the members are destroyed, so the static pointer is dropped while store_
  // still exists.
  ~Board() override { prefs::PlayerPrefs::SetStore(nullptr); }
  void Load(const char* scene) {
    engine_.LoadScene(scene);
    engine_.Step(1.0f / 60.0f);
  }
  // A missing object gives a text that matches no expected line, so the test fails with a readable
  // message instead of following a null pointer. The object found must have a Text.
  std::string Line(const char* name) {
    engine::GameObject* o = engine_.Find(name);
    return o ? o->GetComponent<engine::Text>()->text : "(missing)";
  }
  // Objects already destroyed can still be in the engine's list, so they are left out of the
  // count.
  int Boards() {
    int n = 0;
    for (const engine::GameObject* o : engine_.objects())
      if (o->GetComponent<Missions>() && !o->destroyed()) ++n;
    return n;
  }

  prefs::MemoryStore store_;
  engine::Engine engine_;
};

TEST_F(Board, HoldsTheThirtySixMissionsAndShowsTheFirstTwoInChinese) {
  Load("Main Menu");
  Missions* board = Missions::Instance;
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_Missions, kTexts) << "the checks look for the written words";
  EXPECT_EQ(Line("Mission Line 1"), "收集 200 金币");
  EXPECT_EQ(Line("Mission Line 2"), "获得 1000 分");
  // The missions screen lists the board from the first mission on.
  ASSERT_GE(board->boardTexts.size(), 7u);
  // Index 3 is written "Slide 10 Times" and index 6 "Pick Up 2 2x Magnets"; the screen words them
  // differently but keeps the order and the numbers.
  EXPECT_EQ(board->boardTexts[0]->text, "收集 200 金币");
  EXPECT_EQ(board->boardTexts[3]->text, "翻滚 10 次");
  EXPECT_EQ(board->boardTexts[6]->text, "捡起 2 个双倍道具");
}

TEST_F(Board, InEnglishTheBoardReadsPlainlyAndTheChecksStillMatchTheWrittenTexts) {
  store_.SetInt(GameSettings::kLanguage, Texts::kEnglish);
  Load("Main Menu");
  Missions* board = Missions::Instance;
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_Missions, kTexts) << "the checks look for the written words";
  EXPECT_EQ(Line("Mission Line 1"), "Collect 200 coins");
  EXPECT_EQ(Line("Mission Line 2"), "Score 1000 points");
  ASSERT_GE(board->boardTexts.size(), 7u);
  EXPECT_EQ(board->boardTexts[3]->text, "Roll 10 times");
  EXPECT_EQ(board->boardTexts[6]->text, "Take 2 2x boosters");
  // The line on show reads "Collect 200 coins", which holds neither "0200" nor "Coins". The mark
  // can therefore only come from matching the written text.
  board->CheckCoins("0200", "Coins");
  EXPECT_TRUE(board->MissionToggle[0]->isOn());
}

TEST_F(Board, CheckCoinsMarksTheActiveMissionWhenAShownOneNamesBoth) {
  // Value and word are looked for in the two shown missions, entries 0 and 1. "1000" with "Points"
  // fits entry 1 yet marks toggle 0, while "10" with "Jump" fits entry 2, which is not on show.
  const struct {
    const char* value;
    const char* powerUp;
    bool marked;
  } cases[] = {
      {"0200", "Coins", true},    // the active mission
      {"1000", "Points", true},   // the one after it marks the active one's check
      {"10", "Jump", false},      // not shown
      {"0200", "coins", false},   // case counts
      {"0200", "Points", false},  // both must be in one mission
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.powerUp);
    Load("Main Menu");
    Missions* board = Missions::Instance;
    ASSERT_NE(board, nullptr);
    board->CheckCoins(c.value, c.powerUp);
    EXPECT_EQ(board->MissionToggle[0]->isOn(), c.marked);
    EXPECT_EQ(board->boardToggles[0]->isOn(), c.marked);
    EXPECT_FALSE(board->MissionToggle[1]->isOn());
    // A fresh application for the next case: the board goes with its objects.
    engine_.Destroy(board->gameObject());
    // A board left over would keep its check, so the third case, which expects no mark, would fail
    // on the one set by the first.
    engine_.Step(1.0f / 60.0f);
  }
}

TEST_F(Board, OneBoardIsKeptAcrossLoadsAndShowsItselfOnEachNewMenu) {
  Load("Main Menu");
  Missions* kept = Missions::Instance;
  kept->CheckCoins("0200", "Coins");
  for (int i = 0; i < 3; ++i) {
    Load("Game Play");
    Load("Main Menu");
  }
  // Four menu loads have happened by now, and a second live board from any of them would be
  // counted here.
  EXPECT_EQ(Boards(), 1);
  EXPECT_EQ(Missions::Instance, kept);
  EXPECT_EQ(kept->_Missions.size(), 36u) << "filled once";
  EXPECT_EQ(Line("Mission Line 1"), "收集 200 金币");
  ASSERT_TRUE(kept->MissionToggle[0]);
  EXPECT_TRUE(kept->MissionToggle[0]->isOn()) << "the check made earlier shows on the new menu";
  EXPECT_TRUE(kept->MissionToggle[0]->gameObject().alive());
  // The no-op checks are callable by name and change nothing.
  for (const char* check : {"CheckScore", "CheckCoinMagnet", "CheckJetPack", "CheckMultiplier",
                            "CheckJumpCount", "CheckSlideCount"})
    EXPECT_TRUE(kept->CallByName(check)) << check;
  // Only the first toggle was marked by CheckCoins; the six calls by name must leave the second
  // one off.
  EXPECT_FALSE(kept->MissionToggle[1]->isOn());
}

}  // namespace
}  // namespace ld
