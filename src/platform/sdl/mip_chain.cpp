/*
 * Shrinks an RGBA image to half size on the CPU by averaging each block of source pixels into one
 * output pixel.
 */
#include "platform/sdl/mip_chain.h"

#include <algorithm>

namespace ld::sdl {

MipLevel HalveRgba(const std::uint8_t* rgba, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    // Source rows of this block: two, three for the last block of an odd height, one for a
    // one-pixel-high image.
    const int y0 = std::min(2 * y, height - 1);
    // The last block runs to the edge, so a height of 5 gives two output rows: row 0 averages
    // source rows 0 and 1, row 1 averages rows 2 to 4.
    const int y1 = y == out.height - 1 ? height - 1 : 2 * y + 1;
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = x == out.width - 1 ? width - 1 : 2 * x + 1;
      unsigned sum[4] = {0, 0, 0, 0};
      unsigned count = 0;
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
          const std::uint8_t* p =
              rgba + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(sx)) *
                         4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
          ++count;
        }
      std::uint8_t* q =
          &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                     static_cast<std::size_t>(x)) *
                    4];
      // Adding half the count rounds to nearest instead of down: a sum of 42 over 4 pixels gives
      // 44 / 4 = 11.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace ld::sdl
