/*
 * Checks text substitution against a tiny predicate font, where each table row pairs an input
 * string with the text that should be drawn.
 */
#include "platform/sdl/glyph_fallback.h"

#include <gtest/gtest.h>

namespace ld::sdl {
namespace {

// A font with ASCII and 开 only.
bool SmallFont(char32_t c) {
  // A newline (0x0A) is outside this range, so the line-break row passes only if the function
  // keeps it unasked.
  return (c >= 0x20 && c < 0x7F) || c == U'开';
}

TEST(GlyphFallback, CharactersTheFontLacksAndMalformedBytesBecomeQuestionMarks) {
  const struct {
    const char* what;
    std::string text;
    std::string drawn;
  } cases[] = {
      {"all present", "Lane Dash 开", "Lane Dash 开"},
      {"a missing CJK character", "开始", "开?"},
      {"a missing emoji (4 bytes)", "go \xF0\x9F\x9A\x82!", "go ?!"},
      {"line breaks kept", "a\nb", "a\nb"},
      {"a lone continuation byte", "a\x80z", "a?z"},
      {"a cut-off sequence at the end", "ab\xE5\xBC", "ab??"},
      {"an overlong slash", "\xC0\xAF", "??"},
      {"a surrogate", "\xED\xA0\x80x", "???x"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithFallbackGlyphs(c.text, SmallFont), c.drawn) << c.what;
}

}  // namespace
}  // namespace ld::sdl
