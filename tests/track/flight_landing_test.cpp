// A flight's end waits for a way down: over a track of barricade rows across all three lanes,
// where a runner coming down cannot roll before it lands, flights of many lengths all end where
// the autopilot comes down and goes on.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "player/player_power_manager.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_look.h"
#include "scenes/track/track_platforms.h"
#include "support/run_scene_fixture.h"
#include "track/autopilot.h"
#include "track/block_manager.h"
#include "track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;

const scenes::BlockGrid kRows = {"rows", {"...", "BBB", "BBB", "BBB", "BBB"}};

TEST(FlightLanding, AFlightEndsWhereTheRunnerCanComeDown) {
  engine::LogSilencer quiet;
  int waited = 0;
  for (int tenth = 0; tenth < 10; ++tenth) {
    const float duration = 2.0f + 0.1f * static_cast<float>(tenth);
    SCOPED_TRACE("a flight of " + std::to_string(duration) + " s");
    RunScene scene(5);
    testing::LoadAdjusted(scene, [] {
      testing::Named<BlockManager>("BlockManager").testBlocks = {
          scenes::BlockTemplate(kRows, scenes::MakeTrackLook())};
    });
    engine::CreateObject("Autopilot").AddComponent<Autopilot>();
    scene.Run(1.0f);  // the bot taps and runs through the first rows
    ASSERT_EQ(MyGame::gameState, MyGame::GameState::Playing);
    scene.manager().JetPackPowerDuration = duration;
    PlayerPowerManager& power = *PlayerPowerManager::instance;
    power.EnableJetPack();
    scene.Run(duration + PlayerPowerManager::kLongestLandingWait + 3.0f);
    EXPECT_EQ(power.tally().flightsEnded, 1);
    EXPECT_EQ(MyGame::gameState, MyGame::GameState::Playing) << "the runner came down badly";
    waited += power.tally().landingsPutOff > 0 ? 1 : 0;
  }
  // Some of these flights would have ended over a row of barricades.
  EXPECT_GT(waited, 0);
}

}  // namespace
}  // namespace ld
