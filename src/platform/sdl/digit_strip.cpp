/*
 * Tests the text byte by byte: "007" passes, "-5" and "1,000" do not.
 */
#include "platform/sdl/digit_strip.h"

#include <algorithm>

namespace ld::sdl {

bool DigitStrip::Holds(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace ld::sdl
