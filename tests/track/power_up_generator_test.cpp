// Power-up slots in the real run scene: one power-up (or letter) on the track at a time, in lane 0
// or 1, freed every 10 s or once the power-up is passed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "support/run_scene_fixture.h"
#include "track/power_up_generator.h"

namespace ld {
namespace {

using testing::RunScene;

// With the day's word complete no letter is offered, so every free slot gets a power-up: 2.5 above
// and 10 before the slot, in lane 0 or 1, any of the five.
TEST(PowerUpGenerator, AFreeSlotGetsAPowerUpInLaneZeroOrOneAndABusySlotNothing) {
  RunScene scene;
  scene.CompleteTodaysWord();
  scene.Load();
  PowerUpGenerator& power = *PowerUpGenerator::instance;
  std::map<std::string, int> tags;
  std::set<float> xs;
  for (int slot = 0; slot < 60; ++slot) {
    power.isPowerOnScreen = false;
    const glm::vec3 at{7.0f, 1.0f, 3000.0f + 50.0f * static_cast<float>(slot)};
    power.GenerateRandomPower(at);
    ASSERT_TRUE(power.isPowerOnScreen);
    engine::GameObject* placed = power.lastPlaced();
    ASSERT_NE(placed, nullptr);
    const glm::vec3 p = placed->transform().position();
    EXPECT_EQ(p.y, at.y + 2.5f);
    EXPECT_EQ(p.z, at.z - 10.0f);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    xs.insert(p.x);
    ++tags[placed->tag];

    power.GenerateRandomPower(at + glm::vec3(0, 0, 20));
    EXPECT_EQ(power.lastPlaced(), placed) << "nothing while one is on the track";
  }
  EXPECT_EQ(xs, (std::set<float>{-3.0f, 0.0f})) << "lane 0 or 1, never lane 2";
  EXPECT_EQ(tags.size(), 5u);
  for (const char* tag : {"MagnetPower", "JatPackPower", "BoomStick", "Unicorn", "BoostPower"})
    EXPECT_GT(tags[tag], 0) << tag;
}

TEST(PowerUpGenerator, TheSlotIsFreedEveryTenSecondsAndWhenThePowerUpIsPassed) {
  RunScene scene;
  scene.CompleteTodaysWord();
  scene.Load();
  PowerUpGenerator& power = *PowerUpGenerator::instance;
  power.GenerateRandomPower({0.0f, 0.0f, 60.0f});  // placed at z 50, ahead of the camera
  engine::GameObject* ahead = power.lastPlaced();
  ASSERT_NE(ahead, nullptr);
  scene.Run(9.9f);
  EXPECT_TRUE(power.isPowerOnScreen);
  scene.Run(0.2f);
  EXPECT_FALSE(power.isPowerOnScreen) << "the 10-s clearing, even with the power-up still out";
  EXPECT_NE(power.lastPlaced(), nullptr);

  // One exactly level with the camera stays; one behind it goes at the next check, freeing the
  // slot.
  const float cameraZ = engine::Camera::main()->transform().position().z;
  power.isPowerOnScreen = false;
  power.GenerateRandomPower({0.0f, 0.0f, cameraZ + 10.0f});
  engine::GameObject* level = power.lastPlaced();
  power.isPowerOnScreen = false;
  power.GenerateRandomPower({0.0f, 0.0f, cameraZ + 9.0f});
  engine::GameObject* behind = power.lastPlaced();
  ASSERT_TRUE(level && behind && level != behind);
  EXPECT_TRUE(power.isPowerOnScreen);
  scene.Run(1.05f);
  EXPECT_FALSE(power.isPowerOnScreen);
  EXPECT_EQ(power.lastPlaced(), nullptr) << "the one behind the camera is destroyed";
  EXPECT_FALSE(level->destroyed());
  EXPECT_FALSE(ahead->destroyed());
}

}  // namespace
}  // namespace ld
