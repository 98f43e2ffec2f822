// The autopilot plays the run through the pointer: it starts the run, steers past what the track
// puts in its lanes, and, kept across loads as `--bot` keeps it, plays the reloaded run with the
// new scene's pools.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "player/player_script.h"
#include "support/run_scene_fixture.h"
#include "track/autopilot.h"

namespace ld {
namespace {

using testing::RunScene;

TEST(Autopilot, KeptAcrossALoadItPlaysTheNewRunWithItsPools) {
  RunScene scene(4);
  scene.Load();
  engine::GameObject& bot = engine::CreateObject("Autopilot");
  const Autopilot& pilot = bot.AddComponent<Autopilot>();
  engine::DontDestroyOnLoad(bot);

  // The bot taps to start, then swipes around the obstacles of the first platforms.
  scene.Run(20.0f);
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::Playing);
  const int swipesBefore = pilot.swipeCount();
  EXPECT_GT(swipesBefore, 0);
  EXPECT_GT(scene.runnerPosition().z, 900.0f);

  // A restart: the old pools and their obstacles are gone; the bot must read the new ones.
  scene.engine().LoadScene("Game Play");
  scene.Run(20.0f);
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Playing) << "the bot ran into something";
  EXPECT_GT(pilot.swipeCount(), swipesBefore) << "the bot steered in the new run";
  EXPECT_GT(scene.runnerPosition().z, 900.0f);
}

TEST(Autopilot, AfterACrashItRestartsFromTheGameOverPanel) {
  RunScene scene(4);
  scene.Load();
  engine::GameObject& bot = engine::CreateObject("Autopilot");
  bot.AddComponent<Autopilot>();
  engine::DontDestroyOnLoad(bot);
  scene.Run(3.0f);
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::Playing);
  const PlayerScript* first = PlayerScript::instance;
  GameManager::instance->GameIsOver();
  scene.Run(4.0f);  // the panel grows in; the bot taps its restart button; the run starts again
  EXPECT_NE(PlayerScript::instance, first) << "a new run scene";
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Playing);
}

}  // namespace
}  // namespace ld
