// The swipe table: which move from press to release gives which command.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "player/swipe_control.h"

namespace ld {
namespace {

using D = SwipeDirection;

// A move of `length` pixels at `degrees` measured from straight down (positive toward the right)
// or straight up, screen y up.
glm::vec2 Down(float degreesToRight, float length = 200.0f) {
  // Down(-30) gives about {-100, -173.2}, which lies 60 degrees from the left direction, the angle
  // quoted in the table.
  const float r = degreesToRight * std::numbers::pi_v<float> / 180.0f;
  return {length * std::sin(r), -length * std::cos(r)};
}
glm::vec2 Up(float degreesToRight, float length = 200.0f) {
  const float r = degreesToRight * std::numbers::pi_v<float> / 180.0f;
  return {length * std::sin(r), length * std::cos(r)};
}

// An empty expected value stands for no command, whether the move is too short or falls in the
// unclassified band.
struct Case {
  const char* what;
  glm::vec2 move;
  std::optional<D> expected;
};

TEST(SwipeDirection, TableOfMoves) {
  // Angles are taken from the left direction, and rows sit on both sides of each limit. Down and
  // to the left, 22 degrees (angle 68) is still down and 23 (angle 67) is nothing; down and to the
  // right there is no such gap, and the command changes between 44 and 46 degrees.
  const Case cases[] = {
      {"left, level", {-200, 0}, D::Left},
      {"right, level (angle 180)", {200, 0}, D::Right},
      {"straight up", {0, 200}, D::Up},
      {"straight down", {0, -200}, D::Down},
      {"up, 35 deg left of vertical (angle 55)", Up(-35), D::Up},
      {"up, 44 deg left", Up(-44), D::Up},
      {"up, 46 deg left is left", Up(-46), D::Left},
      {"up, 44 deg right", Up(44), D::Up},
      {"up, 46 deg right is right", Up(46), D::Right},
      {"down, 20 deg left (angle 70)", Down(-20), D::Down},
      {"down, 22 deg left", Down(-22), D::Down},
      {"down, 23 deg left: unclassified band", Down(-23), std::nullopt},
      {"down, 30 deg left (angle 60): unclassified", Down(-30), std::nullopt},
      {"down, 44 deg left: unclassified", Down(-44), std::nullopt},
      {"down, 50 deg left (angle 40) is left", Down(-50), D::Left},
      {"down, 44 deg right", Down(44), D::Down},
      {"down, 46 deg right is right", Down(46), D::Right},
      {"tap: 19 px right", {19, 0}, std::nullopt},
      {"tap: 14 px diagonal", {10, -10}, std::nullopt},
      {"20 px right is a swipe", {20, 0}, D::Right},
      {"20 px down is a swipe", {0, -20}, D::Down},
  };
  // Away from the origin, so the result must come from the difference of the two points. The level
  // left move ends at {100, 600}, which read as a move by itself would be up.
  const glm::vec2 start{300, 600};
  for (const Case& c : cases) {
    EXPECT_EQ(SwipeControl::Classify(start, start + c.move), c.expected) << c.what;
  }
}

TEST(SwipeDirection, ReportsTheAngleToTheLeftDirection) {
  // No real angle is negative, so a value left unwritten would show. The angle is expected even
  // when no command results.
  float angle = -1.0f;
  EXPECT_EQ(SwipeControl::Classify({0, 0}, Down(-30), &angle), std::nullopt);
  EXPECT_NEAR(angle, 60.0f, 1e-3f);
  EXPECT_EQ(SwipeControl::Classify({0, 0}, {200, 0}, &angle), D::Right);
  EXPECT_NEAR(angle, 180.0f, 1e-3f);
}

TEST(SwipeDirection, NonFinitePositionsGiveNoCommand) {
  EXPECT_EQ(SwipeControl::Classify({0, 0}, {NAN, 100}), std::nullopt);
  // An infinite move is longer than any tap and points right, so the length limit alone would not
  // turn it away.
  EXPECT_EQ(SwipeControl::Classify({0, 0}, {INFINITY, 0}), std::nullopt);
}

}  // namespace
}  // namespace ld
