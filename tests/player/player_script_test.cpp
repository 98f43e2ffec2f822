// Runner motion in the real run scene: lanes, jumps, rolls, speed and the height range.
#include <gtest/gtest.h>

#include "audio/sound_fx_manager.h"
#include "platform/engine/animation.h"
#include "player/player_animation_controller.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

// Drives the runner with swipes and frame steps, then reads back its lane, position, speed,
// gravity and clips. The shared fixture brings each RunnerTest case to a runner already at speed
// on the ground with obstacles ignored; the last test builds its own scene because it needs the
// state before a run starts. The jump sound's play count serves as proof that a swipe was accepted
// or refused, so it is compared with a count taken just before, not with a fixed number.
int JumpSounds() {
  return SoundFxManager::instance->jumpSound->playCount();
}
engine::Animation& Clips() {
  return *PlayerAnimationController::instance->_animation;
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Load();
    scene.IgnoreObstacles();
    scene.StartRun();
    scene.Run(0.2f);  // on the ground, at speed
  }
  RunScene scene;
};

TEST_F(RunnerTest, LaneChangesStopSilentlyAtTheEnds) {
  PlayerScript& r = scene.runner();
  const auto& lanes = scene.manager().lanePositions;
  ASSERT_EQ(r.currentLane, 1);
  scene.SwipeLeft();
  EXPECT_EQ(r.currentLane, 0);
  EXPECT_EQ(r.previousLane, 1);
  scene.Run(0.3f);
  EXPECT_FLOAT_EQ(scene.runnerPosition().x, lanes[0]);

  const int sounds = JumpSounds();
  scene.SwipeLeft();
  EXPECT_EQ(r.currentLane, 0);
  EXPECT_EQ(r.previousLane, 1) << "a refused lane change leaves the lanes alone";
  EXPECT_EQ(JumpSounds(), sounds) << "and plays nothing";

  // Two quick right swipes: lane 2, sliding on past lane 1 without stopping.
  scene.SwipeRight();
  scene.SwipeRight();
  EXPECT_EQ(r.currentLane, 2);
  // The swipes went 0 to 1 and then 1 to 2, so this is the lane the second one left, not lane 0
  // where the slide began.
  EXPECT_EQ(r.previousLane, 1);
  EXPECT_EQ(JumpSounds(), sounds + 2);
  float lastX = scene.runnerPosition().x;
  // The furthest one frame may slide. The loop below allows 1e-4 more for float rounding, and its
  // lower check rules out any sliding back.
  const float maxStep = scene.manager().playerLeftRightSpeed * RunScene::kDt;
  for (int i = 0; i < 30; ++i) {
    scene.Step();
    const float x = scene.runnerPosition().x;
    EXPECT_GE(x, lastX);
    EXPECT_LE(x - lastX, maxStep + 1e-4f);
    lastX = x;
  }
  EXPECT_FLOAT_EQ(lastX, lanes[2]);
  const int before = JumpSounds();
  scene.SwipeRight();
  EXPECT_EQ(r.currentLane, 2);
  EXPECT_EQ(JumpSounds(), before);
}

TEST_F(RunnerTest, JumpRisesAboutSixPointSevenAndLastsTwoThirdsOfASecond) {
  scene.Press(RunScene::center());
  // Released on the input directly, without a step, so the frame that reads the release is the
  // loop's first and counts toward the air time.
  scene.input().ReleasePrimary(RunScene::center() + glm::vec2(0, 200));
  int frames = 0;
  float apex = 0.0f;
  bool left = false;
  // From the release frame (which carries the jump) until the runner is back on the ground.
  while (frames < 200) {
    scene.Step();
    ++frames;
    apex = std::max(apex, scene.runnerPosition().y);
    const bool grounded = scene.runner().controller->isGrounded();
    // The runner may still be grounded in the first frames, so only ground contact after it has
    // left counts as the landing.
    if (!grounded) left = true;
    if (left && grounded) break;
  }
  const float airTime = frames * RunScene::kDt;
  // Launch speed 40 against gravity 120 gives 1600 / 240 = 6.67 for the apex and 80 / 120 = 0.67 s
  // in the air. The slack covers motion worked out in whole frames.
  EXPECT_NEAR(apex, 40.0f * 40.0f / (2.0f * 120.0f), 0.4f);
  EXPECT_NEAR(airTime, 2.0f * 40.0f / 120.0f, 0.05f);
  EXPECT_FALSE(scene.runner().hasJumpedFromGround) << "the landing clears the jump";
}

TEST_F(RunnerTest, NoDoubleJump) {
  scene.SwipeUp();
  scene.Run(0.15f);
  ASSERT_FALSE(scene.runner().controller->isGrounded());
  // About 0.15 s into the jump the upward speed is near 40 - 120 * 0.15 = 22. A second jump would
  // set it back to about 40 and fail the comparison below.
  const float vy = scene.runner().moveDirection.y;
  const int sounds = JumpSounds();
  scene.SwipeUp();
  EXPECT_LT(scene.runner().moveDirection.y, vy) << "still falling back, no new upward speed";
  EXPECT_EQ(JumpSounds(), sounds);
}

TEST_F(RunnerTest, RollInTheAirDropsAtRollGravityAndLeavesTheRunClipToTheRoll) {
  scene.SwipeUp();
  scene.Run(0.1f);
  const float height = scene.runnerPosition().y;
  // After 0.1 s the height is near 40 * 0.1 - 60 * 0.01 = 3.4, which leaves a real drop to
  // measure.
  ASSERT_GT(height, 2.0f);
  scene.SwipeDown();
  EXPECT_EQ(scene.runner().gravity, PlayerScript::kRollGravity);
  EXPECT_TRUE(scene.runner().isRolling);
  EXPECT_TRUE(Clips().IsPlaying("Roll_d1")) << "character 0 rolls with Roll_d1";
  // The fall is fast (still capped at 80/s): down well before an ordinary jump would land.
  int frames = 0;
  while (!scene.runner().controller->isGrounded() && frames < 60) {
    EXPECT_GE(scene.runner().moveDirection.y, -PlayerScript::kMaxFallSpeed);
    scene.Step();
    ++frames;
  }
  EXPECT_LT(frames, 12);
  EXPECT_EQ(scene.runner().gravity, scene.manager().gravity) << "the landing restores gravity";
  EXPECT_TRUE(Clips().IsPlaying("Roll_d1")) << "the landing leaves the roll clip running";
  EXPECT_TRUE(scene.runner().isRolling);
  // The roll began at the swipe, not at the landing, so 0.7 s more takes it past its end.
  scene.Run(0.7f);
  EXPECT_TRUE(Clips().IsPlaying("Run"));
  EXPECT_FALSE(scene.runner().isRolling);
}

TEST_F(RunnerTest, RollOnTheGroundEndsAfterSevenTenths) {
  scene.SwipeDown();
  EXPECT_TRUE(scene.runner().isRolling);
  EXPECT_EQ(scene.runner().gravity, scene.manager().gravity)
      << "a roll on the ground keeps gravity";
  scene.Run(0.6f);
  EXPECT_TRUE(scene.runner().isRolling);
  scene.Run(0.15f);
  EXPECT_FALSE(scene.runner().isRolling);
  EXPECT_TRUE(Clips().IsPlaying("Run"));
}

TEST_F(RunnerTest, SpeedGrowsOnlyUpToTheBound) {
  PlayerScript& r = scene.runner();
  EXPECT_GT(r.speed, 50.0f);
  // Growth is 0.25 a second, so the speed may pass 50 by a single frame's share; the factor 1.01
  // leaves room for rounding.
  EXPECT_LT(r.speed, 50.0f + 0.25f * RunScene::kDt * 1.01f) << "grows once, by one frame's share";
  const float at = r.speed;
  scene.Run(1.0f);
  EXPECT_EQ(r.speed, at);

  // Put back below the bound, the speed grows again: 40 + 0.25 * 2 = 40.5 after two seconds.
  r.speed = 40.0f;
  scene.Run(2.0f);
  EXPECT_NEAR(r.speed, 40.5f, 0.01f);
}

TEST_F(RunnerTest, HeightStaysBetweenTheGroundAndTheCeiling) {
  glm::vec3 p = scene.runnerPosition();
  scene.runner().transform().SetPosition({p.x, 80.0f, p.z});
  scene.Step();
  EXPECT_LE(scene.runnerPosition().y, scene.manager().jetPackHeight);
  // Read again because the runner may have moved on during the step; only the height should be
  // forced.
  p = scene.runnerPosition();
  scene.runner().transform().SetPosition({p.x, -5.0f, p.z});
  scene.Step();
  EXPECT_GE(scene.runnerPosition().y, 0.0f);
}

TEST(Runner, StandsStillOutsideTheRun) {
  RunScene scene;
  scene.Load();
  // Placed above the ground so that gravity would show. The exact comparison also catches any
  // forward or sideways motion.
  scene.runner().transform().SetPosition({0.0f, 3.0f, 0.0f});
  scene.Step(30);
  EXPECT_EQ(scene.runnerPosition(), glm::vec3(0.0f, 3.0f, 0.0f))
      << "no fall before the first press";
}

}  // namespace
}  // namespace ld
