// Timed routines: waits, at most one resume a frame, stopping.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/engine.h"

namespace ld::engine {
namespace {

// Runs coroutines on a component through whole engine steps and counts how far their bodies get.
// The fixture puts one Looper in its own Engine, and the tests start routines on it, step a known
// number of frames and compare the steps counter. Stopping, deactivation and destruction are
// checked by that counter standing still or by a reference going empty.
class Looper : public Component {
 public:
  int steps = 0;
  std::vector<int> frames;
  // Counts after the wait, so starting it adds nothing until the first resume.
  Routine WaitLoop(float seconds) {
    while (true) {
      co_await WaitForSeconds{seconds};
      ++steps;
      frames.push_back(gameObject().engine().time().frameCount);
    }
  }
  // Counts before yielding, so the first step lands inside StartCoroutine itself.
  Routine FrameLoop(int count) {
    for (int i = 0; i < count; ++i) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Routine Once() {
    ++steps;
    co_return;
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    looper_ = &engine_.CreateObject("looper").AddComponent<Looper>();
    engine_.Step(0.0f);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_.Step(dt);
  }
  Engine engine_;
  Looper* looper_ = nullptr;
};

TEST_F(Routines, ShortWaitResumesExactlyOncePerFrame) {
  // The wait is shorter than a 1/60 s frame, yet leftover time must not cause a second resume.
  looper_->StartCoroutine(looper_->WaitLoop(0.01f));
  Frames(10);
  EXPECT_EQ(looper_->steps, 10);
  for (std::size_t i = 1; i < looper_->frames.size(); ++i)
    EXPECT_EQ(looper_->frames[i], looper_->frames[i - 1] + 1);
}

TEST_F(Routines, LongerWaitFollowsScaledTime) {
  // Binary-exact times: a wait of four frames, eight times in one second.
  looper_->StartCoroutine(looper_->WaitLoop(0.125f));
  Frames(32, 0.03125f);
  EXPECT_EQ(looper_->steps, 8);
  engine_.time().timeScale = 0.5f;
  // At half scale 32 frames make 0.5 s of scaled time, which adds four waits of 0.125 s: 8 + 4 =
  // 12.
  Frames(32, 0.03125f);
  EXPECT_EQ(looper_->steps, 12);
}

TEST_F(Routines, FirstStepRunsAtOnceAndNextFrameWaitsOneFrame) {
  looper_->StartCoroutine(looper_->FrameLoop(3));
  EXPECT_EQ(looper_->steps, 1);
  Frames(1);
  EXPECT_EQ(looper_->steps, 2);
  // Only one more step comes, since the loop ends after its third pass.
  Frames(5);
  EXPECT_EQ(looper_->steps, 3);
  EXPECT_EQ(looper_->StartCoroutine(looper_->Once()), 0u);  // done in its first step
  EXPECT_EQ(looper_->steps, 4);
}

TEST_F(Routines, StopByIdAndStopAll) {
  const RoutineId a = looper_->StartCoroutine(looper_->FrameLoop(100));
  looper_->StartCoroutine(looper_->FrameLoop(100));
  EXPECT_EQ(looper_->steps, 2);
  looper_->StopCoroutine(a);
  Frames(1);
  // Only the second routine moves on, from 2 to 3.
  EXPECT_EQ(looper_->steps, 3);
  looper_->StopAllCoroutines();
  Frames(3);
  EXPECT_EQ(looper_->steps, 3);
}

TEST_F(Routines, DeactivationAndDestructionStopThem) {
  looper_->StartCoroutine(looper_->FrameLoop(100));
  looper_->gameObject().SetActive(false);
  Frames(3);
  looper_->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(looper_->steps, 1);  // not resumed by reactivation either

  auto& other = engine_.CreateObject("other").AddComponent<Looper>();
  engine_.Step(0.0f);
  other.StartCoroutine(other.FrameLoop(100));
  Ref<Looper> ref(other);
  Destroy(other.gameObject());
  Frames(3);
  EXPECT_FALSE(ref);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  looper_->gameObject().SetActive(false);
  EXPECT_EQ(looper_->StartCoroutine(looper_->FrameLoop(3)), 0u);
  // The body never began, not even its first step.
  EXPECT_EQ(looper_->steps, 0);
}

}  // namespace
}  // namespace ld::engine
