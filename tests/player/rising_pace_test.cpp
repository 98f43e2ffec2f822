// The optional rising pace: off unless chosen, and then the run speeds up with distance to a cap.
#include <gtest/gtest.h>

#include "core/game_settings.h"
#include "player/rising_pace.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

TEST(RisingPace, SpeedGrowsWithDistanceUpToItsCap) {
  const struct {
    float metres, speed;
  } cases[] = {{-10, 50}, {0, 50}, {100, 52}, {500, 60}, {1250, 75}, {100000, 75}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(RisingPace::SpeedAt(50, c.metres), c.speed) << c.metres;
}

// The runner's speed after `seconds` of a run with no obstacles, with the setting as given (or
// with no stored setting at all).
float SpeedAfter(float seconds, int stored) {
  testing::RunScene scene;
  if (stored >= 0) scene.store().SetInt(GameSettings::kRisingPace, stored);
  scene.Load();
  scene.StartRun();
  scene.IgnoreObstacles();
  scene.Run(seconds);
  return scene.runner().speed;
}

TEST(RisingPace, OffByDefaultTheRunKeepsTodaysPaceOnItRisesWithTheDistance) {
  const float today = SpeedAfter(10.0f, -1);
  EXPECT_NEAR(today, 50.0f, 0.3f) << "the constant pace of a run without the setting";
  EXPECT_EQ(SpeedAfter(10.0f, 0), today);
  EXPECT_EQ(SpeedAfter(10.0f, 7), today) << "a stored value that is not 1 is off";
  const float rising = SpeedAfter(10.0f, 1);
  EXPECT_GT(rising, today + 8.0f) << "about 500 m in: some 10 units a second faster";
  EXPECT_LE(rising, 75.0f);
}

}  // namespace
}  // namespace ld
