#include "platform/sdl/glyph_fallback.h"

#include <cstddef>

namespace ld::sdl {
namespace {

// The character at `at` and its length in bytes; length 0 for a malformed sequence.
std::pair<char32_t, std::size_t> Decode(const std::string& s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || at + length > s.size()) return {0, 0};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return {0, 0};
  return {c, length};
}

}  // namespace

std::string WithFallbackGlyphs(const std::string& text,
                               const std::function<bool(char32_t)>& hasGlyph) {
  std::string out;
  bool changed = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = Decode(text, at);
    // Line breaks are layout, not glyphs.
    const bool keep = length > 0 && (c == '\n' || hasGlyph(c));
    if (keep) {
      out.append(text, at, length);
    } else {
      out.push_back('?');
      changed = true;
    }
    at += length > 0 ? length : 1;
  }
  return changed ? out : text;
}

}  // namespace ld::sdl
