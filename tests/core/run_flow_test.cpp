// The run from scene load to game over, in the real run scene.
#include <gtest/gtest.h>

#include "audio/sound_fx_manager.h"
#include "core/my_game.h"
#include "platform/engine/log.h"
#include "progress/data_manager.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;
using State = MyGame::GameState;

TEST(RunFlow, SceneStartWaitsForTheFirstPressWhichStartsTheRun) {
  RunScene scene;
  // Put in the store before the load, so the value is already there when the scene's scripts
  // start.
  scene.store().SetFloat("Booster", 12.0f);
  scene.Load();
  EXPECT_EQ(MyGame::gameState, State::Start);
  EXPECT_EQ(scene.manager().numberOfUpperCoins, 250);
  // Loading the scene is enough to count a game as played; no press has happened yet.
  EXPECT_EQ(DataManager::data->GamesPlayed(), 1);
  EXPECT_FALSE(scene.gui().hudPanel->activeSelf());
  EXPECT_TRUE(scene.gui().tapToStart->activeSelf());

  const float z0 = scene.runnerPosition().z;
  scene.Step(30);
  // Compared exactly over 30 frames, so any creeping movement before the press fails.
  EXPECT_EQ(scene.runnerPosition().z, z0) << "the runner stands until the first press";

  scene.StartRun();
  EXPECT_EQ(MyGame::gameState, State::Playing);
  EXPECT_TRUE(scene.gui().hudPanel->activeSelf());
  EXPECT_FALSE(scene.gui().tapToStart->activeSelf());
  EXPECT_FALSE(scene.gui().Loading->activeSelf());
  scene.Run(1.0f);
  // One second at about 50 units a second, with 3 units allowed for the start.
  EXPECT_NEAR(scene.runnerPosition().z - z0, 50.0f, 3.0f);
  EXPECT_GT(scene.gui().score, 40);
  EXPECT_EQ(scene.gui().scoreText->text, std::to_string(scene.gui().score));
}

}  // namespace
}  // namespace ld
