#pragma once
// The ten digits of one text size and style, rendered once into one texture, for numbers that
// change every frame (a run's score): a number is drawn as a row of quads from the strip instead
// of being rendered and uploaded anew each time it changes. Each cell holds the digit as the whole
// number's texture would hold it (the outline baked in), and the cells are laid out by the font's
// own advances and kerning, checked at build time against the font's measure of whole numbers.
#include <algorithm>
#include <array>
#include <string_view>

#include <GLES3/gl3.h>

namespace ld::sdl {

struct DigitStrip {
  GLuint texture = 0;
  int textureWidth = 0;  // pixels
  int height = 0;        // pixels: every cell's, and a number's
  std::array<int, 10> cellX{};
  std::array<int, 10> cellWidth{};
  int advance64 = 0;  // every digit's advance, in 64ths of a pixel (the font's figures are even)
  int edge = 0;       // pixels past the last advance a number's texture keeps (its outline)

  // True when every character is an ASCII digit (and there is one).
  static bool Holds(std::string_view text);
  // Calls place(digit, x) for each digit of `digits` (Holds is true) at its left edge, in pixels
  // from the number's left edge; returns the number's width as whole-text rendering gives it.
  template <class Place>
  int Layout(std::string_view digits, Place&& place) const {
    long long pen64 = 0;
    int width = 0;
    for (const char c : digits) {
      const int d = c - '0';
      const int at = static_cast<int>(pen64 >> 6);  // glyphs start on whole pixels, rounded down
      place(d, at);
      width = std::max(width, at + cellWidth[d]);
      pen64 += advance64;
    }
    return std::max(width, static_cast<int>(pen64 >> 6) + edge);
  }
  int Width(std::string_view digits) const {
    return Layout(digits, [](int, int) {});
  }
};

}  // namespace ld::sdl
