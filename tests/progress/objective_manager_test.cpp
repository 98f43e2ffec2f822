// The seven repeating objectives in the real run scene: the three lines shown, target growth, one
// completion per run, the wrap after the last objective, and reports that change nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/my_game.h"
#include "platform/engine/log.h"
#include "platform/engine/ui.h"
#include "progress/objective_manager.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

// Runs the repeating objectives in the real run scene, with the store seeded before Load so that
// the scene starts from a chosen index and chosen targets. A report carries a count and a key; it
// counts only when the key is the current objective's, the target is reached and nothing was
// completed yet in this run. It then doubles the target, moves the index on and stores both, while
// the three lines keep their text until the next scene start. The manager is reached through a
// static pointer followed unchecked, so a scene must be loaded first, and after a reload it is
// asked for again.
_ObjectiveManager& Objectives() {
  return *_ObjectiveManager::Instance;
}

// Returns copies in display order, so one comparison covers the three lines and a failure prints
// them together.
std::array<std::string, 3> Shown() {
  const _ObjectiveManager& o = Objectives();
  return {o.mission1Text->text, o.mission2Text->text, o.mission3Text->text};
}

// Ordered by objective index, like the table of targets further down. These are the store's names,
// not the report keys: index 2 is stored as Obj_Distance but reported as "Meters", and index 4 as
// Obj_MagnetPicks but reported as "Magnet".
constexpr const char* kTargetKeys[7] = {"Obj_Coins",        "Obj_Gems",        "Obj_Distance",
                                        "Obj_Score",        "Obj_MagnetPicks", "Obj_JetPackPick",
                                        "Obj_Score_Booster"};

// Climbs the parent links until the ancestor or the root is passed. A transform counts as under
// itself, and a null one is under nothing.
bool IsUnder(const engine::Transform* t, const engine::Transform* ancestor) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

TEST(Objectives, AFreshStoreShowsTheFirstThreeOnTheGameOverPanel) {
  RunScene scene;
  scene.Load();
  const std::array<std::string, 3> fresh = {"1. 单次跑酷收集 100 金币", "2. 单次跑酷收集 100 宝石",
                                            "3. 单次跑酷距离达到 500 米"};
  EXPECT_EQ(Shown(), fresh);
  EXPECT_EQ(Objectives()._objectivesList.size(), 7u);

  scene.StartRun();
  // Keeps a crash from ending the run early, so the panel's growth starts from the GameIsOver call
  // below.
  scene.IgnoreObstacles();
  scene.Run(0.5f);
  engine::GameObject& panel = *scene.gui().gameOverScreenPrefab;
  EXPECT_LT(panel.transform().localScale.x, 0.01f) << "not during the run";
  scene.manager().GameIsOver();
  scene.Run(1.7f);
  // An exact comparison: after 1.7 s the growth has to have ended at full size, not merely come
  // close.
  EXPECT_EQ(panel.transform().localScale, glm::vec3(1.0f));
  for (const engine::Text* line :
       {Objectives().mission1Text, Objectives().mission2Text, Objectives().mission3Text}) {
    EXPECT_TRUE(IsUnder(&line->transform(), &panel.transform()));
    EXPECT_TRUE(line->gameObject().activeInHierarchy());
  }
  EXPECT_EQ(Shown(), fresh) << "the lines are built once per scene start";
}

TEST(Objectives, TheCurrentObjectiveShowsHowFarTheRunCameAndNothingOnceReached) {
  RunScene scene;
  scene.Load();
  const engine::Text* count = Objectives().progressText;
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text, "0 / 100");
  scene.StartRun();
  scene.IgnoreObstacles();
  for (int i = 0; i < 37; ++i) scene.gui().OnCoinCollected();
  EXPECT_EQ(count->text, "37 / 100") << "coins are the first objective";
  // 37 + 70 makes 107 coins, past the target of 100. The stored target doubles on the way, but the
  // text must show neither 107 nor 200.
  for (int i = 0; i < 70; ++i) scene.gui().OnCoinCollected();
  EXPECT_EQ(count->text, "100 / 100") << "reached: in full, beside the line that still shows it";
}

TEST(Objectives, TheLinesCountFromOneAndWrapAroundTheList) {
  const struct {
    int index;
    std::array<std::string, 3> lines;
  } table[] = {
      {0, {"1. 单次跑酷收集 400 金币", "2. 单次跑酷收集 100 宝石", "3. 单次跑酷距离达到 500 米"}},
      {3,
       {"4. 单次跑酷成绩达到 500 分数", "5. 单次跑酷捡起 6 次磁铁道具",
        "6. 单次跑酷捡起 2 次飞行道具"}},
      {5,
       {"6. 单次跑酷捡起 2 次飞行道具", "7. 单次跑酷捡起 2 次分数加速器",
        "1. 单次跑酷收集 400 金币"}},
      {6,
       {"7. 单次跑酷捡起 2 次分数加速器", "1. 单次跑酷收集 400 金币", "2. 单次跑酷收集 100 宝石"}},
      // A stored index the list cannot hold starts the list again.
      {7, {"1. 单次跑酷收集 400 金币", "2. 单次跑酷收集 100 宝石", "3. 单次跑酷距离达到 500 米"}},
      {-1, {"1. 单次跑酷收集 400 金币", "2. 单次跑酷收集 100 宝石", "3. 单次跑酷距离达到 500 米"}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.index);
    RunScene scene;
    scene.store().SetInt("Obj_CurrentIndex", row.index);
    // Two targets differ from the fresh 100 and 2, so the lines prove that they are built from the
    // stored values.
    scene.store().SetInt("Obj_Coins", 400);
    scene.store().SetInt("Obj_MagnetPicks", 6);
    scene.Load();
    EXPECT_EQ(Shown(), row.lines);
  }
}

// For each objective in turn: a count below the target does nothing, the target itself completes
// it, grows the target, makes the next one current and stores all of it.
TEST(Objectives, ReachingTheTargetGrowsItAndMovesOnToTheNext) {
  const struct {
    const char* key;
    int target, grown;
  } table[] = {
      {"Coins", 100, 200}, {"Gems", 100, 200}, {"Meters", 500, 1000},  {"Score", 500, 1000},
      {"Magnet", 2, 4},    {"JetPack", 2, 4},  {"ScoreBooster", 2, 4},
  };
  for (int index = 0; index < 7; ++index) {
    const auto& row = table[index];
    SCOPED_TRACE(row.key);
    RunScene scene;
    scene.store().SetInt("Obj_CurrentIndex", index);
    scene.Load();
    // Writes made while loading are forgotten, so the counts below belong to the reports alone.
    scene.store().ResetWrites();
    _ObjectiveManager& o = Objectives();
    EXPECT_TRUE(o.GetCurrentObjective(row.key));
    // One short of the target, for example 99 of 100 coins, must leave the flag, the index and the
    // store as they were.
    o.IsObjectiveComplete(row.target - 1, row.key);
    EXPECT_FALSE(o.IsComplete);
    EXPECT_EQ(o.currentIndex, index);
    EXPECT_EQ(scene.store().writes("Obj_CurrentIndex"), 0);

    o.IsObjectiveComplete(row.target, row.key);
    EXPECT_TRUE(o.IsComplete);
    EXPECT_EQ(o.currentIndex, (index + 1) % 7) << "after the last one the first is current again";
    EXPECT_FALSE(o.GetCurrentObjective(row.key));
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), (index + 1) % 7);
    EXPECT_EQ(scene.store().GetInt(kTargetKeys[index]), row.grown);
    for (int other = 0; other < 7; ++other) {
      if (other == index) continue;
      // Each pass has a scene and store of its own, so coins are expected at 100 again in the
      // second pass although the first grew them to 200.
      EXPECT_EQ(scene.store().GetInt(kTargetKeys[other]), table[other].target)
          << "the other targets are stored unchanged";
    }
    // Three characters cover the digit, the dot and the space, since the numbers run from 1 to 7.
    EXPECT_EQ(Shown()[0].substr(0, 3), std::to_string(index + 1) + ". ")
        << "the lines change at the next scene start only";
  }
}

TEST(Objectives, OneCompletionPerRunTheNextRunMayCompleteTheNext) {
  RunScene scene;
  scene.Load();
  _ObjectiveManager& o = Objectives();
  o.IsObjectiveComplete(99, "Coins");
  EXPECT_EQ(o.currentIndex, 0);
  o.IsObjectiveComplete(100, "Coins");
  EXPECT_EQ(o.currentIndex, 1);
  EXPECT_EQ(o._Coins, 200);
  // Gems are current by now and 150 is over their 100, so only the completion already made in this
  // run holds the report back.
  o.IsObjectiveComplete(150, "Gems");
  EXPECT_EQ(o.currentIndex, 1) << "the gems count is already reached, but not in this run";
  EXPECT_EQ(o._Gems, 100);

  // The restart: a reload of the run scene, with the saved state.
  scene.engine().LoadScene("Game Play");
  scene.Step();
  EXPECT_EQ(Shown()[0], "2. 单次跑酷收集 100 宝石");
  EXPECT_EQ(Shown()[2], "4. 单次跑酷成绩达到 500 分数");
  EXPECT_FALSE(Objectives().IsComplete);
  Objectives().IsObjectiveComplete(100, "Gems");
  EXPECT_EQ(Objectives().currentIndex, 2);
  EXPECT_EQ(scene.store().GetInt("Obj_Gems"), 200);
  EXPECT_EQ(scene.store().GetInt("Obj_Coins"), 200);
}

TEST(Objectives, UnknownKeysAndOtherKindsChangeNothing) {
  RunScene scene;
  scene.store().SetInt("Obj_CurrentIndex", 5);
  scene.Load();
  scene.store().ResetWrites();
  _ObjectiveManager& o = Objectives();
  // Index 5 answers to "JetPack" exactly. The list holds near misses in case, a trailing space,
  // and the valid keys of the objectives that are not current.
  for (const char* key : {"", "BoomStick", "Jetpack", "jetPack", "JetPack ", "Distance", "Coins",
                          "Gems", "Meters", "Score", "Magnet", "ScoreBooster"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(o.GetCurrentObjective(key));
    // The count is far above every target here, so the key alone must stop the report.
    o.IsObjectiveComplete(1000000, key);
    EXPECT_FALSE(o.IsComplete);
    EXPECT_EQ(o.currentIndex, 5);
  }
  EXPECT_EQ(o._Coins, 100);
  EXPECT_EQ(o._MagnetsPicks, 2);
  EXPECT_EQ(o._JetPackPicks, 2);
  for (const char* key : kTargetKeys) EXPECT_EQ(scene.store().writes(key), 0) << key;
}

TEST(Objectives, AStoredTargetNearTheLimitStopsGrowingThere) {
  RunScene scene;
  // Doubling INT_MAX - 5 does not fit in an int, so the new target has to stop at INT_MAX while
  // the index still moves on.
  scene.store().SetInt("Obj_Coins", INT_MAX - 5);
  scene.Load();
  Objectives().IsObjectiveComplete(INT_MAX, "Coins");
  EXPECT_EQ(scene.store().GetInt("Obj_Coins"), INT_MAX);
  EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), 1);
}

// The run's own counts reach the objectives: coins through the HUD, the distance every frame.
TEST(Objectives, TheRunReportsItsCoinsAndItsDistance) {
  {
    // The inner block ends this scene before the next one is built, as both use the same static
    // manager pointer.
    RunScene scene;
    scene.store().SetInt("Obj_Coins", 3);
    scene.Load();
    for (int i = 0; i < 3; ++i) scene.gui().OnCoinCollected();
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), 1);
    EXPECT_EQ(scene.store().GetInt("Obj_Coins"), 6);
  }

  RunScene run;
  run.store().SetInt("Obj_CurrentIndex", 2);
  run.store().SetInt("Obj_Distance", 40);
  run.Load();
  run.IgnoreObstacles();
  run.StartRun();
  // At about 50 metres a second, 0.5 s gives some 25 metres, short of 40; the further 0.6 s brings
  // it to about 55.
  run.Run(0.5f);
  EXPECT_EQ(run.store().GetInt("Obj_CurrentIndex"), 2);
  run.Run(0.6f);
  EXPECT_EQ(run.store().GetInt("Obj_CurrentIndex"), 3) << "about 50 metres a second";
  EXPECT_EQ(run.store().GetInt("Obj_Distance"), 80);
}

}  // namespace
}  // namespace ld
