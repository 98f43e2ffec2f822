// Swipes in the real run scene: the first press, taps, the states that ignore the pointer, and the
// clips that block presses.
#include <gtest/gtest.h>

#include "core/my_game.h"
#include "platform/engine/animation.h"
#include "platform/engine/log.h"
#include "player/player_animation_controller.h"
#include "player/swipe_control.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;
using State = MyGame::GameState;

// Sends presses and releases, in screen pixels, through the loaded run scene and checks the lane,
// roll, clip and game state that follow. Each test builds its own scene, since one must store a
// character before loading and another makes the first press itself. Press and release are
// separate calls, so a test can check what the press did alone. A release is measured from the
// last recorded press, which is the state carried between the two.
engine::Animation& Clips() {
  return *PlayerAnimationController::instance->_animation;
}

TEST(SwipeControl, FirstPressStartsTheRunAndMayAlreadyBeASwipe) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.Press(RunScene::center());
  EXPECT_EQ(MyGame::gameState, State::Playing);
  EXPECT_TRUE(Clips().IsPlaying("Run")) << "the starting press also starts the run clip";
  scene.Release(RunScene::center() + glm::vec2(150, 0));
  EXPECT_EQ(scene.runner().currentLane, 2);
}

TEST(SwipeControl, TapGivesNoCommandButRestartsTheRunClip) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.SwipeDown();
  ASSERT_TRUE(scene.runner().isRolling);
  scene.Press(RunScene::center());
  EXPECT_FALSE(scene.runner().isRolling) << "a recorded press ends the roll's protection";
  EXPECT_TRUE(Clips().IsPlaying("Run"));
  // The move is about 17 px long, under the 20 px a swipe needs, so neither its rightward nor its
  // downward part counts.
  scene.Release(RunScene::center() + glm::vec2(12, -12));
  EXPECT_EQ(scene.runner().currentLane, 1);
  EXPECT_FALSE(scene.runner().isRolling);
}

TEST(SwipeControl, UnclassifiedSwipeIsLoggedAsItsAngle) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  engine::LogCapture log;
  // 30 degrees left of straight down: angle 60 to the left direction.
  scene.Swipe({-100.0f, -173.20508f});
  EXPECT_EQ(scene.runner().currentLane, 1);
  EXPECT_FALSE(scene.runner().isRolling);
  bool found = false;
  // Only the start of the message is compared, so decimals after the 60 do not matter.
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error && line.message.rfind("60", 0) == 0) found = true;
  EXPECT_TRUE(found);
}

TEST(SwipeControl, PointerDoesNothingAfterTheRun) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.manager().GameIsOver();
  scene.SwipeLeft();
  scene.SwipeUp();
  EXPECT_EQ(scene.runner().currentLane, 1);
  // A press starts the run in a freshly loaded scene; here it must not start another.
  EXPECT_EQ(MyGame::gameState, State::GameOver);
}

TEST(SwipeControl, PressInTheSecondCharactersRollIsNotRecorded) {
  RunScene scene;
  // Stored before Load so the scene comes up with this character, whose clips are Run_d1 and Roll
  // where character 0 has Run and Roll_d1.
  scene.store().SetInt("Santa", 1);
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  EXPECT_TRUE(Clips().IsPlaying("Run_d1"));
  scene.Press(RunScene::center());
  scene.Release(RunScene::center() + glm::vec2(0, -200));  // roll
  ASSERT_TRUE(Clips().IsPlaying("Roll"));
  // Pressed 300 px to the right during the roll: not recorded, so the release is measured from
  // the earlier press at the centre and reads as a right swipe.
  const glm::vec2 right = RunScene::center() + glm::vec2(300, 0);
  scene.Press(right);
  EXPECT_TRUE(scene.runner().isRolling) << "an unrecorded press does not restart the run clip";
  // From the centre this release is 305 px to the right. Measured from the second press it would
  // be 5 px, a tap, and the lane would stay 1.
  scene.Release(right + glm::vec2(5, 0));
  EXPECT_EQ(scene.runner().currentLane, 2);
}

TEST(SwipeControl, SwipeWhilePausedIsStillSentToTheRunner) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.engine().time().timeScale = 0.0f;
  const float x = scene.runnerPosition().x;
  scene.SwipeRight();
  // The lane number changes with the swipe even while time stands still; only the slide toward it
  // waits for scaled time.
  EXPECT_EQ(scene.runner().currentLane, 2);
  scene.Step(10);
  EXPECT_EQ(scene.runnerPosition().x, x) << "carried out once time runs again";
  scene.engine().time().timeScale = 1.0f;
  scene.Run(0.3f);
  EXPECT_FLOAT_EQ(scene.runnerPosition().x, scene.manager().lanePositions[2]);
}

}  // namespace
}  // namespace ld
