// The automatic render scale: down while frames run over budget, up again after a long good
// stretch, and a step up that fails waits longer before the next try.
#include "platform/sdl/render_scale_governor.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using ld::sdl::RenderScaleGovernor;

constexpr double kBudget = 1000.0 / 60.0;

// Feeds whole windows of one frame time; returns the scale after them.
float Feed(RenderScaleGovernor& governor, double frameMs, int windows) {
  for (int i = 0; i < windows * RenderScaleGovernor::kWindow; ++i) governor.AddFrame(frameMs);
  return governor.scale();
}

// Frames whose cost is `fixed` plus `perPixel` times the pixels drawn (1 at full size).
float Machine(RenderScaleGovernor& governor, double fixed, double perPixel, int windows) {
  for (int i = 0; i < windows * RenderScaleGovernor::kWindow; ++i) {
    const double s = governor.scale();
    governor.AddFrame(fixed + perPixel * s * s);
  }
  return governor.scale();
}

TEST(RenderScaleGovernor, OverBudgetLowersTheScaleTowardTheBudgetButNotBelowHalf) {
  RenderScaleGovernor governor(kBudget);
  EXPECT_FLOAT_EQ(Feed(governor, kBudget, 10), 1.0f);  // on budget: left alone
  // Twice the budget, all of it pixels: about 1/sqrt(2) of the size, which then holds.
  const float once = Machine(governor, 0.0, 2.0 * kBudget, 1);
  EXPECT_LE(once, 0.71f);
  EXPECT_GE(once, 0.6f);
  EXPECT_FLOAT_EQ(Machine(governor, 0.0, 2.0 * kBudget, 5), once);
  // Far too slow: down to half, no further.
  RenderScaleGovernor slow(kBudget);
  EXPECT_FLOAT_EQ(Machine(slow, 0.0, 10.0 * kBudget, 10), RenderScaleGovernor::kMinScale);
}

TEST(RenderScaleGovernor, AStepDownThatDoesNotPayIsTakenBackAndNotTriedForAWhile) {
  RenderScaleGovernor governor(kBudget);
  // Slow whatever the size: the step down is tried once, then the full size comes back.
  EXPECT_LT(Machine(governor, 3.0 * kBudget, 0.0, 1), 1.0f);
  EXPECT_FLOAT_EQ(Machine(governor, 3.0 * kBudget, 0.0, 1), 1.0f);
  EXPECT_FLOAT_EQ(Machine(governor, 3.0 * kBudget, 0.0, RenderScaleGovernor::kHoldWindows - 1),
                  1.0f);
  // After the hold it tries again.
  EXPECT_LT(Machine(governor, 3.0 * kBudget, 0.0, 1), 1.0f);
}

TEST(RenderScaleGovernor, OneSlowFrameIsNotATrend) {
  RenderScaleGovernor governor(kBudget);
  for (int i = 0; i < 5 * RenderScaleGovernor::kWindow; ++i)
    governor.AddFrame(i % RenderScaleGovernor::kWindow == 0 ? 500.0 : kBudget * 0.9);
  EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

TEST(RenderScaleGovernor, GoodStretchesRaiseItAndAFailedRaiseWaitsLonger) {
  RenderScaleGovernor governor(kBudget);
  const float low = Feed(governor, 2.0 * kBudget, 1);
  // Not at once: only after kSettleTries good windows.
  EXPECT_FLOAT_EQ(Feed(governor, kBudget * 0.5, RenderScaleGovernor::kSettleTries - 1), low);
  const float raised = Feed(governor, kBudget * 0.5, 1);
  EXPECT_NEAR(raised, low + RenderScaleGovernor::kStep, 1e-4);
  // The raise makes the frames slow: taken back, and the next try needs twice the good windows.
  const float back = Feed(governor, 1.5 * kBudget, 1);
  EXPECT_LT(back, raised);
  EXPECT_FLOAT_EQ(Feed(governor, kBudget * 0.5, 1), back);  // the step back paid: it stays
  EXPECT_FLOAT_EQ(Feed(governor, kBudget * 0.5, 2 * RenderScaleGovernor::kSettleTries - 2), back);
  EXPECT_GT(Feed(governor, kBudget * 0.5, 1), back);
  EXPECT_FLOAT_EQ(Feed(governor, kBudget * 0.5, 100), 1.0f);  // never above full size
}

TEST(RenderScaleGovernor, NonsenseTimesAreIgnored) {
  RenderScaleGovernor governor(kBudget);
  for (int i = 0; i < 10 * RenderScaleGovernor::kWindow; ++i) {
    governor.AddFrame(std::numeric_limits<double>::quiet_NaN());
    governor.AddFrame(std::numeric_limits<double>::infinity());
    governor.AddFrame(-5.0);
  }
  EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

}  // namespace
