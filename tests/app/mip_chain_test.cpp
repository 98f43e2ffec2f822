// Texture levels made on the CPU: each pixel the rounded average of its block, odd edges folded
// into the last block, down to one pixel.
#include "platform/sdl/mip_chain.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
  std::vector<std::uint8_t> rgba;
  for (int v : values)
    for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : v));
  return rgba;
}

TEST(MipChain, BlocksAverageAndOddEdgesFoldIn) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> pixels;
    int wantWidth, wantHeight;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"2x2 blocks", 4, 2, {0, 10, 100, 200, 20, 30, 100, 200}, 2, 1, {15, 150}},
      {"odd 3x3 to one pixel", 3, 3, {9, 9, 9, 0, 0, 0, 0, 0, 0}, 1, 1, {3}},
      {"one column of five", 1, 5, {0, 0, 30, 60, 90}, 1, 2, {0, 60}},
      {"rounded, not cut", 2, 1, {0, 1}, 1, 1, {1}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> rgba = Grey(c.pixels);
    const ld::sdl::MipLevel level = ld::sdl::HalveRgba(rgba.data(), c.width, c.height);
    EXPECT_EQ(level.width, c.wantWidth) << c.what;
    EXPECT_EQ(level.height, c.wantHeight) << c.what;
    EXPECT_EQ(level.rgba, Grey(c.want)) << c.what;
  }
}

}  // namespace
