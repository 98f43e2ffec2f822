// The clock: frame time cap, time scale 0 (pause), and physics ticks on scaled time.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace ld::engine {
namespace {

// Drives the engine's clock by hand with Engine::Step and counts what a component receives in
// return. Ticker records frame updates, fixed updates, a delayed call and the resumes of an
// endless coroutine, so a test can compare scaled time with real time. The Time calls name no
// engine, so the tests build their Engine before making them.
class Ticker : public Component {
 public:
  int updates = 0, fixedUpdates = 0, delayed = 0, resumes = 0;
  float lastDelta = -1.0f;
  void Update() override {
    ++updates;
    lastDelta = Time::deltaTime();
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void Fire() { ++delayed; }
  LD_NAMED_METHODS(LD_NAMED(Ticker, Fire))
  Routine Loop() {
    while (true) {
      co_await WaitForSeconds{0.05f};
      ++resumes;
    }
  }
};

TEST(Time, ScaleZeroFreezesCallsRoutinesAndPhysicsWhileUpdateRunsWithZeroDelta) {
  Engine engine;
  auto& t = engine.CreateObject("t").AddComponent<Ticker>();
  engine.Step(0.02f);
  t.Invoke("Fire", 0.1f);
  t.StartCoroutine(t.Loop());
  // The frame already run may have ticked physics, so the paused stretch is compared with this
  // count and not with zero.
  const int fixedBefore = t.fixedUpdates;

  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) engine.Step(0.02f);
  EXPECT_EQ(t.updates, 101);
  EXPECT_EQ(t.lastDelta, 0.0f);
  EXPECT_EQ(t.delayed, 0);
  EXPECT_EQ(t.resumes, 0);
  EXPECT_EQ(t.fixedUpdates, fixedBefore);
  // Unscaled time goes on through the pause: the frame before it plus 100 paused ones.
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 101 * 0.02f);

  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  // Six frames give 0.12 s of scaled time, which passes the 0.1 s delay once and the 0.05 s wait
  // twice, at about 0.06 and 0.12. Had paused time counted, both would have fired earlier.
  EXPECT_EQ(t.delayed, 1);
  EXPECT_EQ(t.resumes, 2);
  EXPECT_FLOAT_EQ(t.lastDelta, 0.02f);
}

TEST(Time, NegativeScaleIsTakenAsZero) {
  Engine engine;
  Time::SetTimeScale(-2.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

struct StepCase {
  float frame;
  float scale;
  int frames;
  int expectedFixedTicks;
  float expectedDelta;
};

class PhysicsTicks : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsTicks, FollowScaledTimeInFixedSteps) {
  const StepCase c = GetParam();
  Engine engine;
  auto& t = engine.CreateObject("t").AddComponent<Ticker>();
  engine.time().timeScale = c.scale;
  for (int i = 0; i < c.frames; ++i) engine.Step(c.frame);
  EXPECT_EQ(t.fixedUpdates, c.expectedFixedTicks);
  EXPECT_FLOAT_EQ(t.lastDelta, c.expectedDelta);
}

// Ticks follow from scaled time at 0.02 s a tick: 100 frames of 0.02 at half speed make 1 s and 50
// ticks, and three stalled frames cut to 0.1 make 0.3 s and 15 ticks.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsTicks,
    ::testing::Values(StepCase{0.02f, 1.0f, 50, 50, 0.02f},   // one tick a frame
                      StepCase{0.01f, 1.0f, 100, 50, 0.01f},  // every other frame
                      StepCase{0.04f, 1.0f, 25, 50, 0.04f},   // two a frame
                      StepCase{0.02f, 0.5f, 100, 50, 0.01f},  // slowed down
                      StepCase{1.0f, 1.0f, 3, 15, 0.1f},      // stalls are cut to 0.1 s
                      StepCase{0.02f, 0.0f, 50, 0, 0.0f}));   // paused

TEST(Time, FrameTimeIsCappedAndCountsFrames) {
  Engine engine({.maximumDeltaTime = 0.05f});
  engine.Step(3.0f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.05f);
  // A negative frame time is taken as zero, yet the frame is still counted, so time stays at 0.05
  // while the count reaches 2.
  engine.Step(-1.0f);
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
}

}  // namespace
}  // namespace ld::engine
