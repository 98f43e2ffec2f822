#pragma once
// A character the font has no glyph for would be drawn as an empty box (or nothing). The web
// build's font holds only the glyphs of the game's own texts, so a name or text from elsewhere may
// need one it lacks: such characters are drawn as a plain question mark instead.
#include <functional>
#include <string>

namespace ld::sdl {

// `text` (UTF-8) with every character `hasGlyph` refuses replaced by '?', and every malformed
// byte too. The text itself when nothing needs replacing.
std::string WithFallbackGlyphs(const std::string& text,
                               const std::function<bool(char32_t)>& hasGlyph);

}  // namespace ld::sdl
