#pragma once
// The smaller levels of a texture made on the CPU, by averaging 2 x 2 blocks. A software
// rasterizer makes them with a drawing pass of its own, compiling shader code for it the first
// time: at start-up that costs more than the arithmetic.
#include <cstdint>
#include <vector>

namespace ld::sdl {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The next level of an RGBA image (each side halved, at least 1); an odd last row or column is
// folded into the block before it.
MipLevel HalveRgba(const std::uint8_t* rgba, int width, int height);

}  // namespace ld::sdl
