// The run clip choice and the camera's follow.
#include <gtest/gtest.h>

#include "core/my_game.h"
#include "platform/engine/animation.h"
#include "platform/engine/game_object.h"
#include "player/camera_follow_script.h"
#include "player/player_animation_controller.h"
#include "player/player_power_manager.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

// Goes through the controller's instance on every call, so a test has to load its scene first.
engine::Animation& Clips() {
  return *PlayerAnimationController::instance->_animation;
}

TEST(PlayerAnimation, ModelHasEveryClipTheRunUses) {
  RunScene scene;
  scene.Load();
  for (const char* clip : {"Run", "Run_d1", "RunMagnet_d1", "Jump", "Jump_d1", "Roll", "Roll_d1",
                           "Flying_d1", "DeathOne", "DeathOne_d1", "DeathTwo", "DeathTwo_d1"})
    EXPECT_TRUE(Clips().HasClip(clip)) << clip;
  EXPECT_EQ(&Clips().gameObject(), scene.runner().playerFBX);
}

TEST(PlayerAnimation, ClipsPoseTheBonesOfTheShownCharacter) {
  RunScene scene;
  scene.Load();
  scene.StartRun();
  engine::Transform* leg = scene.runner().playerFBX->transform().FindDeep("C0_LegL");
  ASSERT_NE(leg, nullptr);
  // A copy, not a reference: the run below changes the bone's rotation in place.
  const glm::quat a = leg->localRotation;
  scene.Run(0.12f);
  // Length of the difference between the two quaternions. For a turn by angle t it is 2 sin(t/4),
  // so 0.05 asks for roughly 0.1 radians, or 6 degrees.
  EXPECT_GT(glm::length(glm::vec4(a.x - leg->localRotation.x, a.y - leg->localRotation.y,
                                  a.z - leg->localRotation.z, a.w - leg->localRotation.w)),
            0.05f)
      << "running legs swing";
}

TEST(PlayerAnimation, RunClipDependsOnCharacterAndMagnet) {
  RunScene scene;
  scene.Load();
  PlayerAnimationController& anim = *PlayerAnimationController::instance;
  anim.PlayRunAnimation();
  EXPECT_FALSE(Clips().isPlaying()) << "nothing plays before the run";
  scene.runner().isRolling = true;
  anim.PlayRunAnimation();
  EXPECT_FALSE(scene.runner().isRolling) << "cleared in every state";

  scene.StartRun();
  anim.PlayRunAnimation();
  EXPECT_TRUE(Clips().IsPlaying("Run"));
  // The stored character is read at each PlayRunAnimation, so a change during the run shows at the
  // next call.
  scene.store().SetInt("Santa", 1);
  anim.PlayRunAnimation();
  EXPECT_TRUE(Clips().IsPlaying("Run_d1"));
  PlayerPowerManager::instance->isMagnetEnabled = true;
  anim.PlayRunAnimation();
  EXPECT_TRUE(Clips().IsPlaying("RunMagnet_d1")) << "also for character 0";
  // The stored character is still 1, for which PlayRunAnimation chose Run_d1 above, yet this call
  // goes to Run.
  anim.OnMagnetDisable();
  EXPECT_TRUE(Clips().IsPlaying("Run")) << "Run for every character when the magnet ends";
  // Only the clip is started here; the test switches no flight on.
  Clips().Play("Flying_d1");
  anim.OnMagnetDisable();
  EXPECT_TRUE(Clips().IsPlaying("Flying_d1")) << "the flight clip stays";
}

TEST(CameraFollow, LocksDistanceEasesSidewaysAndIgnoresJumps) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  auto* follow = camera->GetComponent<CameraFollowScript>();
  ASSERT_NE(follow, nullptr);
  EXPECT_GT(follow->height, 2.0f);
  EXPECT_LT(follow->distance, -4.0f) << "behind the runner";
  const glm::quat rotation = camera->transform().rotation();

  scene.StartRun();
  scene.Run(0.5f);
  // Camera minus runner, so it is negative when the camera is behind: with the runner at z 100 and
  // a distance of -5, the camera belongs at 95.
  const float dz = camera->transform().position().z - scene.runnerPosition().z;
  EXPECT_NEAR(dz, follow->distance, 1e-3f);

  scene.SwipeRight();
  scene.Run(0.2f);
  const float lag = scene.runnerPosition().x - camera->transform().position().x;
  EXPECT_GT(lag, 0.5f) << "x follows late";
  // Long enough for the sideways easing to settle before the jump is tested.
  scene.Run(3.0f);
  EXPECT_NEAR(camera->transform().position().x, scene.runnerPosition().x, 0.05f);

  const float y = camera->transform().position().y;
  scene.SwipeUp();
  // Checks the height after every step, because a bob that had already settled would be missed by
  // a single check at the end.
  for (int i = 0; i < 30; ++i) {
    scene.Step();
    EXPECT_NEAR(camera->transform().position().y, y, 1e-3f) << "no bobbing during a jump";
  }
  EXPECT_EQ(camera->transform().rotation(), rotation) << "orientation never changes";
}

TEST(CameraFollow, ClimbsWithAFlightAtMostFiftyPerSecond) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(0.3f);
  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  const float ground = camera->transform().position().y;
  // Sets the flight state by hand, on both the power manager and the runner, instead of picking up
  // a power-up.
  PlayerPowerManager::instance->isJetpackEnabled = true;
  scene.runner().isJetPackActive = 1;
  scene.runner().speedBoostDueToJetPack = scene.manager().speedBoostDueToJetPack;
  float last = ground;
  for (int i = 0; i < 120; ++i) {
    scene.Step();
    const float y = camera->transform().position().y;
    // The limit per step is the speed times the step time: a step of 0.02 seconds would allow a
    // rise of 1 unit. The small extra absorbs float rounding, and a drop in height always passes.
    EXPECT_LE(y - last, 50.0f * RunScene::kDt + 1e-3f);
    last = y;
  }
  EXPECT_NEAR(scene.runnerPosition().y, scene.manager().jetPackHeight, 1e-3f);
  // The camera has to gain the flight height over its own starting height, not reach it as an
  // absolute y. With a height of 10, it must end 9.5 to 10.5 above where it began, while the
  // runner itself must be at 10 almost exactly.
  EXPECT_NEAR(last - ground, scene.manager().jetPackHeight, 0.5f);
}

}  // namespace
}  // namespace ld
