// The fairness checker: its model of the runner steps as the real runner does, its search finds a
// way where one exists (and none through a wall of trains), and the generator's track has a way
// through at the constant pace and at the rising pace's top speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "player/player_power_manager.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_look.h"
#include "scenes/track/track_platforms.h"
#include "scenes/track/track_sampler.h"
#include "support/run_scene_fixture.h"
#include "track/block_manager.h"
#include "track/path_search.h"
#include "track/runner_model.h"
#include "track/track_volumes.h"
#include "track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;

RunnerState RunningAt(float z, float speed) {
  RunnerState s;
  s.position = {0.0f, 0.0f, z};
  s.speed = speed;
  s.vz = speed;
  return s;
}

TEST(RunnerModel, StepsAsTheRunnerDoes) {
  // The real runner on the first platform's free stretch, against the model stepped from the same
  // state over the same obstacles: lane changes both ways, two at once each way, a jump, and a roll
  // in the air that drops it and goes on rolling on the ground.
  RunScene scene;
  scene.Load();
  scene.StartRun();
  scene.IgnoreObstacles();
  scene.Run(0.2f);
  const RunnerModel model(RunnerTuning::OfRun());
  const TrackLayout layout = TrackLayout::OfPools(0.0f);
  struct Part {
    const char* what;
    RunnerMove move;
    glm::vec2 swipe;
    int after;
  };
  const Part parts[] = {{"left", RunnerMove::Left, {-200, 0}, 8},
                        {"right, right", RunnerMove::Right, {200, 0}, 0},
                        {"", RunnerMove::Right, {200, 0}, 10},
                        {"left, left", RunnerMove::Left, {-200, 0}, 0},
                        {"", RunnerMove::Left, {-200, 0}, 10},
                        {"jump", RunnerMove::Jump, {0, 200}, 12},
                        {"roll in the air", RunnerMove::Roll, {0, -200}, 30}};
  for (const Part& part : parts) {
    SCOPED_TRACE(part.what);
    RunnerState s = RunnerState::OfRun(model.tuning());
    scene.Swipe(part.swipe);
    model.Step(s, part.move, layout.volumes);
    for (int frame = 0; frame <= part.after; ++frame) {
      const glm::vec3 real = scene.runnerPosition();
      ASSERT_NEAR(s.position.x, real.x, 1e-3f) << "frame " << frame;
      ASSERT_NEAR(s.position.y, real.y, 1e-3f) << "frame " << frame;
      ASSERT_NEAR(s.position.z, real.z, 1e-2f) << "frame " << frame;
      ASSERT_EQ(s.grounded, scene.runner().controller->isGrounded()) << "frame " << frame;
      ASSERT_EQ(s.rolling, scene.runner().isRolling) << "frame " << frame;
      if (frame == part.after) break;
      scene.Step();
      model.Frame(s, layout.volumes);
    }
  }
}

struct LayoutCase {
  const char* what;
  scenes::BlockGrid grid;
  bool way;
};

// The first row is free: the first platform's block stands where the runner starts.
const LayoutCase kLayouts[] = {
    {"a wall of trains", {"wall", {"...", "TTT"}}, false},
    {"a wall with a ramp before it", {"roofs", {"...", "S..", "TTT", "TTT"}}, true},
    {"barricades across the track", {"rows", {"...", "BBB", "...", "BBB", "BBB"}}, true},
    {"a free lane that moves, with a row to change on",
     {"lane", {"...", "TT.", "...", "T.T"}},
     true},
    {"a free lane that moves at once", {"shift", {"...", "TT.", "T.T"}}, false},
};

class CheckedLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CheckedLayouts, AWayExactlyWhereThereIsOne) {
  // Every block is the case's grid; the search starts in the centre lane after the first
  // platform's block and must get past the second one's (its rows from z 140), every move tried at
  // every step.
  RunScene scene;
  const LayoutCase& c = GetParam();
  testing::LoadAdjusted(scene, [&c] {
    testing::Named<BlockManager>("BlockManager").testBlocks = {
        scenes::BlockTemplate(c.grid, scenes::MakeTrackLook())};
  });
  const TrackLayout layout = TrackLayout::OfPools(0.0f);
  const float block = 140.0f, end = block + 20.0f * static_cast<float>(c.grid.rows.size()) + 10.0f;
  PathSearch search(RunnerModel(RunnerTuning::OfRun()));
  search.Start(RunningAt(110.0f, 50.0f));
  EXPECT_EQ(search.AdvanceTo(layout, end), c.way) << layout.RowsText(block, end);
}

INSTANTIATE_TEST_SUITE_P(FairnessChecker, CheckedLayouts, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(info.param.grid.name);
                         });

TEST(FairnessChecker, TheGeneratorsTrackHasAWayThroughAtBothPaces) {
  // The real generator's rows, blocks, mirroring, barricade sizes and the town's hammer, followed
  // for a couple of thousand rows per seed at the constant pace and at the rising pace's top speed
  // (the tool goes on for 100,000 rows: bench/fairness_tool).
  constexpr int kRows = 1500;
  for (const std::uint64_t seed : {3u, 8u}) {
    for (const float speed : {50.0f, 75.0f}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", speed " + std::to_string(speed));
      engine::LogSilencer quiet;
      RunScene scene(seed);
      scene.Load();
      scenes::TrackSampler sampler(scene.engine());
      TrackLayout layout;
      RunnerTuning tuning = RunnerTuning::OfRun();
      tuning.risingPace = false;
      PathSearch::Options options;
      options.decideEvery = 2;
      PathSearch search(RunnerModel(tuning), options);
      const float start = scene.runnerPosition().z;
      search.Start(RunningAt(start, speed));
      for (float z = start; z < start + 20.0f * kRows; z += 200.0f) {
        sampler.SampleTo(layout, z + 600.0f);
        ASSERT_TRUE(search.AdvanceTo(layout, z + 200.0f))
            << "no way at z " << search.reachedZ() << ":\n"
            << layout.RowsText(search.reachedZ() - 60.0f, search.reachedZ() + 40.0f);
        layout.DropBefore(search.reachedZ() - 80.0f);
      }
    }
  }
}

}  // namespace
}  // namespace ld
