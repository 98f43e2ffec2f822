// Power-up slots in the real run scene: one power-up (or letter) on the track at a time, in lane 0
// or 1, freed every 10 s or once the power-up is passed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_collision_detector.h"
#include "progress/daily_challenge_manager.h"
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

// While the day's word is open its letters come first: 8 above and 15 before the slot, hanging
// down to a runner's height in lane 0 or 1; the runner takes one by touching it, the HUD's row
// turns it green, and a passed letter is removed like a power-up.
TEST(PowerUpGenerator, TheDaysLettersComeFirstWithinTheRunnersReachAndGoOncePassed) {
  RunScene scene;
  scene.Load();
  PowerUpGenerator& power = *PowerUpGenerator::instance;
  _DailyChallengeManager& daily = *_DailyChallengeManager::Instance;
  const float cameraZ = engine::Camera::main()->transform().position().z;
  power.isPowerOnScreen = false;
  daily.currentIndex = 0;
  const glm::vec3 at{5.0f, 1.0f, 400.0f};
  power.GenerateRandomPower(at);
  engine::GameObject* letter = power.lastPlaced();
  ASSERT_NE(letter, nullptr);
  const engine::Ref<engine::GameObject> letterRef(letter);  // reads empty once it is freed
  EXPECT_EQ(letter->tag, "Alphabet");
  EXPECT_EQ(letter->name, "0");
  const glm::vec3 p = letter->transform().position();
  EXPECT_TRUE(p.x == -3.0f || p.x == 0.0f) << p.x;
  EXPECT_EQ(p.y, at.y + 8.0f);
  EXPECT_EQ(p.z, at.z - 15.0f);
  const auto* trigger = letter->GetComponent<engine::Collider>();
  ASSERT_NE(trigger, nullptr);
  const float bottom = p.y + trigger->center.y - trigger->size.y * 0.5f;
  const float top = p.y + trigger->center.y + trigger->size.y * 0.5f;
  EXPECT_LT(bottom, at.y + 1.0f) << "a runner on the track meets it";
  EXPECT_GT(top, at.y + 2.0f);

  PlayerScript::instance->GetComponent<PlayerCollisionDetector>()->OnTriggerEnter(
      *const_cast<engine::Collider*>(trigger));
  EXPECT_TRUE(daily.IsAlphabetPicked[0]);
  EXPECT_EQ(daily.DailyChallengeText_Image[0]->sprite, daily.word->GreenAlphabet[0]);
  EXPECT_EQ(prefs::PlayerPrefsX::GetBoolArray("IsAlphabetPick")[0], true);
  scene.Step();
  EXPECT_TRUE(!letterRef || letterRef->destroyed()) << "a taken letter is removed";

  power.isPowerOnScreen = false;
  power.GenerateRandomPower({0.0f, 0.0f, cameraZ + 10.0f});  // placed 5 behind the camera
  engine::GameObject* passed = power.lastPlaced();
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(passed->tag, "Alphabet");
  scene.Run(1.05f);
  EXPECT_EQ(power.lastPlaced(), nullptr) << "a passed letter does not pile up";
  EXPECT_FALSE(power.isPowerOnScreen);
}

}  // namespace
}  // namespace ld
