#pragma once
// Capital letters A to Z drawn on a 5 x 7 grid: the shape of a letter pick-up on the track and of
// the letter tiles of the word row.
#include <array>

namespace ld::scenes {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// Row 0 is the top; '#' marks a filled cell. A character outside A to Z gives an empty glyph.
using Glyph = std::array<const char*, kGlyphRows>;
const Glyph& GlyphOf(char letter);

inline bool GlyphCell(const Glyph& glyph, int column, int row) {
  return glyph[static_cast<std::size_t>(row)][column] == '#';
}

}  // namespace ld::scenes
