// The tweening service: targets reached, easing, the shorter way round, replacement.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_system.h"

namespace ld::engine {
namespace {

// Starts tweens on objects, steps the engine through a stretch of time in 0.02 s frames, and
// checks where the values end up. The frame count is rounded to the nearest whole number, because
// a quotient such as 0.6 / 0.02 can land just under 30 and plain truncation would lose a frame.
// The easing curves are checked separately, by calling the tween system's function directly.
void RunFor(Engine& engine, float seconds) {
  for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) engine.Step(0.02f);
}

TEST(Tween, ReachesEachKindOfTargetAndStops) {
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  parent.transform().localPosition = {5, 0, 0};
  GameObject& o = engine.CreateObject("o", &parent.transform());
  // The target is in world space: under a parent at x = 5 the object must end at local x = -4. The
  // three tweens are of different kinds, so they run side by side.
  Tween::MoveTo(o, {1, 2, 3}, 0.5f);
  Tween::ScaleTo(o, {2, 2, 2}, 0.3f, Ease::OutBack);
  Tween::RotateLocalTo(o, {0, 90, 0}, 0.4f, Ease::Linear);
  EXPECT_TRUE(Tween::IsTweening(o));
  RunFor(engine, 0.6f);
  EXPECT_FALSE(Tween::IsTweening(o));
  const glm::vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  // Compared exactly, since even a curve that overshoots must finish on the target itself.
  EXPECT_EQ(o.transform().localScale, glm::vec3(2));
  EXPECT_NEAR(o.transform().localEulerAngles().y, 90.0f, 1e-3);
}

TEST(Tween, SameKindReplacesAndCancelStops) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  Tween::MoveLocalTo(o, {10, 0, 0}, 1.0f, Ease::Linear);
  RunFor(engine, 0.5f);
  Tween::MoveLocalTo(o, {0, 0, -4}, 0.2f, Ease::Linear);  // replaces, from where it is now
  // Runs well past the end of the second tween, so a first one still alive would show by pulling x
  // towards 10.
  RunFor(engine, 1.0f);
  EXPECT_NEAR(o.transform().localPosition.x, 0.0f, 1e-4);  // the first target is forgotten
  EXPECT_NEAR(o.transform().localPosition.z, -4.0f, 1e-4);

  Tween::ScaleTo(o, {3, 3, 3}, 1.0f, Ease::Linear);
  RunFor(engine, 0.5f);
  Tween::Cancel(o);
  RunFor(engine, 1.0f);
  // Cancel leaves the value where it was: half way from 1 to 3.
  EXPECT_NEAR(o.transform().localScale.x, 2.0f, 1e-3);
}

TEST(Tween, RotationTurnsTheShorterWay) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  o.transform().SetLocalEulerAngles({0, 350, 0});
  Tween::RotateLocalTo(o, {0, 10, 0}, 1.0f, Ease::Linear);
  RunFor(engine, 0.5f);
  // Half way is 0 degrees (through 360), not 180.
  const float y = o.transform().localEulerAngles().y;
  // Both sides of zero are accepted, because a tiny rounding error below 0 reads as nearly 360.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;
}

TEST(Tween, ZeroDurationJumpsAndDestroyedObjectsAreDropped) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  // No frame is stepped before the check, so the jump must happen within the call.
  Tween::MoveLocalTo(o, {1, 1, 1}, 0.0f);
  EXPECT_EQ(o.transform().localPosition, glm::vec3(1));
  EXPECT_FALSE(Tween::IsTweening(o));
  Tween::MoveLocalTo(o, {2, 2, 2}, 1.0f);
  Destroy(o);
  // Far shorter than the 1 s tween, so an empty list means that it was dropped and not that it
  // finished.
  RunFor(engine, 0.1f);
  EXPECT_EQ(engine.impl().tweens.count(), 0);
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, MatchesTheCurve) {
  EXPECT_NEAR(TweenSystem::Apply(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Curves, Easing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::OutBack, 0.0f, 0.0f},
                                           EaseCase{Ease::OutBack, 0.6f, 1.0994f},  // overshoot
                                           EaseCase{Ease::OutBack, 1.0f, 1.0f}));

}  // namespace
}  // namespace ld::engine
