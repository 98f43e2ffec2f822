// The first run's hints: each shows once as its obstacle comes near, they only read the run (the
// same run with them as without), and once the first run is over they never show again.
#include "core/first_run_hints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

FirstRunHints& Hints(RunScene& scene) {
  engine::GameObject* object = scene.engine().Find("First Run Hints");
  EXPECT_NE(object, nullptr);
  return *object->GetComponent<FirstRunHints>();
}

// Plays `seconds` of a run through every obstacle, noting each hint text shown.
std::set<std::string> HintsOverARun(RunScene& scene, float seconds) {
  std::set<std::string> seen;
  scene.IgnoreObstacles();
  scene.StartRun();
  FirstRunHints& hints = Hints(scene);
  for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
    scene.Step();
    if (hints.panel->activeSelf()) seen.insert(hints.text->text);
  }
  return seen;
}

TEST(FirstRunHints, TheFirstRunTeachesEachMoveOnceAndNoLaterRunDoes) {
  RunScene scene;
  scene.store().SetInt(GameSettings::kLanguage, Texts::kEnglish);
  scene.Load();
  const std::set<std::string> seen = HintsOverARun(scene, 25.0f);
  EXPECT_TRUE(seen.count(Texts::String(TextId::HintLanesKeys))) << "a train ahead: change lanes";
  EXPECT_LE(seen.size(), 3u);
  EXPECT_FALSE(scene.store().HasKey(FirstRunHints::kFirstRunDoneKey)) << "not before the end";
  scene.manager().GameIsOver();
  scene.Step();
  EXPECT_EQ(scene.store().GetInt(FirstRunHints::kFirstRunDoneKey, 0), 1);
  EXPECT_FALSE(Hints(scene).panel->activeSelf());

  scene.Load();  // the next run, on the same saves
  EXPECT_FALSE(Hints(scene).active());
  EXPECT_TRUE(HintsOverARun(scene, 25.0f).empty()) << "never again";
}

TEST(FirstRunHints, TheHintsChangeNothingOfTheRun) {
  // The same seed and presses with the hints and without: the same run, frame for frame.
  const auto play = [](bool first) {
    RunScene scene(11);
    if (!first) scene.store().SetInt(FirstRunHints::kFirstRunDoneKey, 1);
    scene.Load();
    scene.StartRun();
    std::string trace;
    for (int f = 0; f < 900; ++f) {
      if (f == 120) scene.SwipeRight();
      if (f == 300) scene.SwipeLeft();
      scene.Step();
      if (f % 30 == 0)
        trace += std::to_string(scene.runnerPosition().x) + "," +
                 std::to_string(scene.runnerPosition().z) + ";";
    }
    return trace + std::to_string(scene.gui().score) + "/" +
           std::to_string(static_cast<int>(MyGame::gameState));
  };
  EXPECT_EQ(play(true), play(false));
}

}  // namespace
}  // namespace ld
