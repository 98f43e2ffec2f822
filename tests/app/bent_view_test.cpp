// The part of a long box that can show: a platform reaching from behind the camera to past the far
// clip is cut to its stretch in view, whole chunks at a time, never cutting what shows.
#include "platform/sdl/bent_view.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using ld::sdl::ViewLens;
using ld::sdl::ZSpan;

// A camera at the origin looking down -z (eye space is world space), 60 degrees high, square.
const glm::mat4 kView(1.0f);
const ViewLens kLens{0.3f, 100.0f, 0.577f, 0.577f};

// A unit box stretched to a platform 2 wide, 1 high and `length` long, its near end at z = -near
// (in front of the camera) and running away from it.
glm::mat4 Platform(float near, float length, float y = -2.0f) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, y, -near - 0.5f * length)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, length));
}

TEST(BentView, ALongBoxIsCutToTheStretchThatCanShow) {
  struct Case {
    const char* what;
    glm::mat4 model;
    glm::vec4 curve;
    float lo, hi;  // the span expected, in the box's own z
  };
  // Local z +0.5 is the near end (larger world z). The box from 20 behind to 180 ahead is 200
  // long in 40 chunks of 5: the 4 behind the camera go, and the 15 wholly past the far clip.
  const Case cases[] = {
      {"in view whole", Platform(5.0f, 50.0f), glm::vec4(0.0f), -0.5f, 0.5f},
      {"behind and beyond", Platform(-20.0f, 200.0f), glm::vec4(0.0f), -0.5f + 15.0f / 40.0f,
       0.5f - 4.0f / 40.0f},
      // Bent down hard, the far part drops below the view from about 52 ahead.
      {"bent away", Platform(-20.0f, 200.0f), glm::vec4(0.0f, -0.012f, 0.0f, 0.0f),
       -0.5f + 25.0f / 40.0f, 0.5f - 4.0f / 40.0f},
  };
  for (const Case& c : cases) {
    const ZSpan span = ld::sdl::VisibleZSpan(c.model, 40, kView, c.curve, kLens);
    EXPECT_FLOAT_EQ(span.lo, c.lo) << c.what;
    EXPECT_FLOAT_EQ(span.hi, c.hi) << c.what;
  }
}

TEST(BentView, NoChunkThatShowsIsCut) {
  // Every chunk left out is out of view by the same test that keeps whole shapes.
  const glm::mat4 model = Platform(-30.0f, 300.0f, -1.0f);
  const glm::vec4 curve(0.0011f, -0.0012f, 0.0f, 0.0f);
  const int chunks = 60;
  const ZSpan span = ld::sdl::VisibleZSpan(model, chunks, kView, curve, kLens);
  ASSERT_LT(span.lo, span.hi);
  for (int k = 0; k < chunks; ++k) {
    const float z0 = -0.5f + static_cast<float>(k) / chunks, z1 = z0 + 1.0f / chunks;
    if (z1 > span.lo && z0 < span.hi) continue;
    const glm::vec3 a(model * glm::vec4(-0.5f, -0.5f, z0, 1.0f));
    const glm::vec3 b(model * glm::vec4(0.5f, 0.5f, z1, 1.0f));
    EXPECT_FALSE(ld::sdl::InBentView({glm::min(a, b), glm::max(a, b)}, kView, curve, kLens))
        << "chunk " << k;
  }
}

TEST(BentView, ABoxWhollyOutOfViewLeavesNothing) {
  const ZSpan behind = ld::sdl::VisibleZSpan(Platform(-80.0f, 60.0f), 12, kView, {}, kLens);
  EXPECT_GE(behind.lo, behind.hi);
}

}  // namespace
