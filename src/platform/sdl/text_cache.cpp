/*
 * Draws strings with SDL_ttf into SDL surfaces, uploads them as GL textures and keeps them by
 * text, size, style, wrap and alignment. The drawing half needs no GL context, so Prepare and
 * PrepareDigits can run it early and park the surfaces; Get and Digits take a parked surface or
 * draw one on the spot, and then upload it. Digits go through a strip of ten cells that is
 * accepted after its widths are checked against the font's own. EndFrame advances the frame
 * counter by which textures age, and drops parked surfaces nobody took.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/log.h"
#include "platform/sdl/glyph_fallback.h"

namespace ld::sdl {
namespace {

constexpr std::uint64_t kEvictAfterFrames = 180;
// A text drawn in fewer frames than this is a passing value: freed once it is a few frames old.
constexpr std::uint64_t kPassingFrames = 30;
// Last drawn in frame 24, such a text is 6 frames old at the sweep of frame 30 and goes; last
// drawn in frame 25 it is 5 old there and stays until the sweep of frame 60.
constexpr std::uint64_t kEvictPassingAfterFrames = 5;
// Ages are looked at in sweeps, so a text outlives its limit by up to a sweep: last drawn in frame
// 10, it is 170 old at frame 180 and stays, and 200 old at frame 210, where it is freed.
constexpr std::uint64_t kSweepEvery = 30;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 300;

// One pixel for every 14 of size, at least one: 13 gives 1, 32 gives 2, 64 gives 4. The strip's
// edge comes from the same function, so it agrees with the rim RenderSurface draws.
int OutlineWidth(int pixelSize) {
  return std::max(1, pixelSize / 14);
}

// Takes over the surface and frees it even when the conversion fails; a null goes straight
// through, so an SDL_ttf call can be wrapped directly. RGBA32 puts the bytes in the order R, G, B,
// A on any machine, as Upload passes them to GL.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// Uploads the surface as a texture (the surface stays the caller's).
TextTexture Upload(SDL_Surface* result) {
  // Needs a current GL context and leaves the new texture bound, so whoever draws next has to bind
  // its own.
  TextTexture texture;
  texture.width = result->w;
  texture.height = result->h;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  SDL_LockSurface(result);
  // Rows may be padded: upload row by row when the pitch is not tight.
  if (result->pitch == result->w * 4) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, result->w, result->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 result->pixels);
  } else {
    // The null pointer allocates the storage without filling it; each row is then found by the
    // pitch.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, result->w, result->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int y = 0; y < result->h; ++y)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, result->w, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      static_cast<const std::uint8_t*>(result->pixels) + y * result->pitch);
  }
  SDL_UnlockSurface(result);
  // The texture has one level, while GL's default minifying filter expects mipmaps and would treat
  // it as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

// `now` has to mirror what the font was last set to: a size, style or outline set on the font
// elsewhere would go unnoticed here, and later texts would be drawn with it.
void TextCache::Configure(TTF_Font* font, FontState& now, const FontState& wanted) {
  // Each of these empties the font's glyph cache, even when nothing changes: texts of one size
  // and style in a row then share their glyphs.
  if (now.size != wanted.size) TTF_SetFontSize(font, wanted.size);
  if (now.style != wanted.style) TTF_SetFontStyle(font, wanted.style);
  if (now.outline != wanted.outline) TTF_SetFontOutline(font, wanted.outline);
  now = wanted;
}

TextCache::TextCache(const std::string& fontPath) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    engine::LogError("Text", std::string("SDL_ttf init failed: ") + TTF_GetError());
    return;
  }
  // Two handles on one file: the fill stays at outline 0 and the other keeps its outline width. A
  // single handle would change its outline twice for an outlined text and lose its glyphs each
  // time.
  font_ = TTF_OpenFont(fontPath.c_str(), 32);
  outlineFont_ = TTF_OpenFont(fontPath.c_str(), 32);
  // Both or none: the public calls test font_ alone, so a cache with just one of the fonts must
  // not exist.
  if (!font_ || !outlineFont_) {
    if (font_) TTF_CloseFont(font_);
    if (outlineFont_) TTF_CloseFont(outlineFont_);
    font_ = outlineFont_ = nullptr;
    return;
  }
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  TTF_SetFontHinting(outlineFont_, TTF_HINTING_LIGHT);
}

// Deletes GL textures, so the GL context has to outlive the cache.
TextCache::~TextCache() {
  Clear();
  if (font_) TTF_CloseFont(font_);
  if (outlineFont_) TTF_CloseFont(outlineFont_);
}

// Brings requests for the same picture to one key: sizes 2 and 4 both become 4, and a negative
// wrap becomes 0. Prepare and Get build their keys here, which is how Get finds a prepared
// surface.
TextCache::Key TextCache::KeyOf(std::string_view text, int pixelSize, bool bold, bool outline,
                                int wrapWidth, TextAlign align) {
  return {std::string(text),
          std::clamp(pixelSize, kMinPixels, kMaxPixels),
          bold,
          outline,
          std::max(0, wrapWidth),
          static_cast<int>(align)};
}

void TextCache::Prepare(std::string_view text, int pixelSize, bool bold, bool outline,
                        int wrapWidth, TextAlign align) {
  if (!font_ || text.empty()) return;
  Key key = KeyOf(text, pixelSize, bold, outline, wrapWidth, align);
  if (entries_.count(key) || prepared_.count(key)) return;
  const auto& [t, size, b, o, wrap, a] = key;
  // The names above refer into key, so it is moved from after the rendering. A failure is not
  // stored, and Get will then try for itself.
  if (SDL_Surface* surface = RenderSurface(t, size, b, o, wrap, static_cast<TextAlign>(a)))
    prepared_.emplace(std::move(key), surface);
}

void TextCache::PrepareDigits(int pixelSize, bool bold, bool outline) {
  if (!font_) return;
  const std::tuple key{std::clamp(pixelSize, kMinPixels, kMaxPixels), bold, outline};
  if (strips_.count(key) || preparedStrips_.count(key)) return;
  // A strip that could not be laid out is stored too, with a null sheet, so that Digits need not
  // repeat the measuring.
  preparedStrips_.emplace(key, LayOutStrip(std::get<0>(key), bold, outline));
}

void TextCache::DropPrepared() {
  for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);
  prepared_.clear();
  for (auto& [key, strip] : preparedStrips_)
    if (strip.sheet) SDL_FreeSurface(strip.sheet);
  preparedStrips_.clear();
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, bool bold, bool outline,
                                  int wrapWidth, TextAlign align) {
  if (!font_ || text.empty()) return nullptr;
  Key key = KeyOf(text, pixelSize, bold, outline, wrapWidth, align);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TextTexture texture;
    if (const auto made = prepared_.find(key); made != prepared_.end()) {
      texture = Upload(made->second);
      SDL_FreeSurface(made->second);
      // The surface has been freed just above, so its entry must go, or DropPrepared would free it
      // a second time.
      prepared_.erase(made);
      ++made_.prepared;
    } else {
      const auto& [t, size, b, o, wrap, a] = key;
      texture = Render(t, size, b, o, wrap, static_cast<TextAlign>(a));
      ++made_.whileDrawing;
    }
    // A failed rendering is stored as well, with texture id 0: the text then gives null without
    // being tried again in each frame, until its entry is evicted or cleared.
    it = entries_.emplace(std::move(key), Entry{texture, frame_}).first;
  }
  // Counts frames, not calls: a text drawn three times in one frame adds one. A new entry already
  // has lastUsed equal to frame_, so the test for 0 is what counts its first frame.
  if (it->second.lastUsed != frame_ || it->second.framesUsed == 0) ++it->second.framesUsed;
  it->second.lastUsed = frame_;
  // Points into the map, whose nodes stay put when others are added; it holds until EndFrame or
  // Clear erases the entry.
  return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  DropPrepared();
  if (frame_ % kSweepEvery != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::uint64_t idle = frame_ - it->second.lastUsed;
    if (idle > kEvictAfterFrames ||
        (it->second.framesUsed < kPassingFrames && idle > kEvictPassingAfterFrames)) {
      if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = strips_.begin(); it != strips_.end();) {
    // Strips have no rule for passing values, as their number grows with sizes and styles and not
    // with the numbers drawn.
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      if (it->second.strip.texture) glDeleteTextures(1, &it->second.strip.texture);
      it = strips_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  DropPrepared();
  for (auto& [key, entry] : entries_)
    if (entry.texture.id) glDeleteTextures(1, &entry.texture.id);
  entries_.clear();
  for (auto& [key, entry] : strips_)
    if (entry.strip.texture) glDeleteTextures(1, &entry.strip.texture);
  strips_.clear();
}

TextTexture TextCache::Render(const std::string& text, int pixelSize, bool bold, bool outline,
                              int wrapWidth, TextAlign align) {
  SDL_Surface* result = RenderSurface(text, pixelSize, bold, outline, wrapWidth, align);
  if (!result) return {};
  const TextTexture texture = Upload(result);
  SDL_FreeSurface(result);
  return texture;
}

SDL_Surface* TextCache::RenderSurface(const std::string& text, int pixelSize, bool bold,
                                      bool outline, int wrapWidth, TextAlign align) {
  const int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                        : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER;
  const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  Configure(font_, fontState_, {pixelSize, style, 0});
  TTF_SetFontWrappedAlign(font_, wrapAlign);
  const SDL_Color white{255, 255, 255, 255};
  // Asking font_ answers for both fonts, since they come from the same file.
  const std::string drawn = WithFallbackGlyphs(text, [this](char32_t c) {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0;
  });
  SDL_Surface* fill = ToRgba(
      TTF_RenderUTF8_Blended_Wrapped(font_, drawn.c_str(), white, static_cast<Uint32>(wrapWidth)));
  if (!fill) {
    if (!warnedRender_) {
      engine::LogWarning("Text", std::string("could not render text: ") + TTF_GetError());
      warnedRender_ = true;
    }
    return nullptr;
  }
  SDL_Surface* result = fill;
  if (outline) {
    const int o = OutlineWidth(pixelSize);
    Configure(outlineFont_, outlineState_, {pixelSize, style, o});
    TTF_SetFontWrappedAlign(outlineFont_, wrapAlign);
    const SDL_Color dark{20, 24, 40, 200};
    // The outline widens each line by 2*o, so the wrap is widened too: at size 28, o is 2 and a
    // wrap of 200 becomes 204. A wrap of 0 has to stay 0, or the text would be wrapped at a few
    // pixels.
    SDL_Surface* back = ToRgba(
        TTF_RenderUTF8_Blended_Wrapped(outlineFont_, drawn.c_str(), dark,
                                       static_cast<Uint32>(wrapWidth > 0 ? wrapWidth + 2 * o : 0)));
    // When the outline cannot be drawn, the plain fill is returned instead.
    if (back) {
      // The outline glyphs are 2*o larger; the fill sits o pixels in from their corner.
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_Rect at{o, o, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, back, &at);
      SDL_FreeSurface(fill);
      result = back;
    }
  }
  return result;
}

const DigitStrip* TextCache::Digits(int pixelSize, bool bold, bool outline) {
  if (!font_) return nullptr;
  // Clamped before the key is made, as in PrepareDigits, or a prepared strip would not be found.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  const std::tuple key{pixelSize, bold, outline};
  auto it = strips_.find(key);
  if (it == strips_.end()) {
    LaidOutStrip strip;
    if (const auto made = preparedStrips_.find(key); made != preparedStrips_.end()) {
      strip = made->second;
      preparedStrips_.erase(made);
      ++made_.prepared;
    } else {
      strip = LayOutStrip(pixelSize, bold, outline);
      ++made_.whileDrawing;
    }
    // An unusable strip is kept too, so the layout is not tried again in each frame.
    it = strips_.emplace(key, UploadStrip(strip)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.usable ? &it->second.strip : nullptr;
}

// Takes over the sheet and frees it. Without a sheet, or without a texture, the entry stays
// unusable and Digits returns null for it.
TextCache::StripEntry TextCache::UploadStrip(LaidOutStrip strip) {
  if (strip.sheet) {
    strip.entry.strip.texture = Upload(strip.sheet).id;
    SDL_FreeSurface(strip.sheet);
    strip.entry.usable = strip.entry.strip.texture != 0;
  }
  return strip.entry;
}

TextCache::LaidOutStrip TextCache::LayOutStrip(int pixelSize, bool bold, bool outline) {
  LaidOutStrip out;
  StripEntry& entry = out.entry;
  DigitStrip& strip = entry.strip;
  std::array<SDL_Surface*, 10> cells{};
  const auto freeCells = [&cells] {
    for (SDL_Surface*& cell : cells) {
      if (cell) SDL_FreeSurface(cell);
      cell = nullptr;
    }
  };
  // A cell apart from the next, so that filtering never reads a neighbour's pixels.
  constexpr int kGap = 2;
  for (int d = 0; d < 10; ++d) {
    cells[d] = RenderSurface(std::string(1, static_cast<char>('0' + d)), pixelSize, bold, outline,
                             0, TextAlign::Left);
    // Leaving early keeps out.sheet null, which marks the strip as unusable. The cells not reached
    // yet are null, and freeCells passes over them.
    if (!cells[d]) {
      freeCells();
      return out;
    }
    // Cells 18 pixels wide start at 0, 20, 40 and so on, and make a sheet of 200.
    strip.cellX[d] = strip.textureWidth;
    strip.cellWidth[d] = cells[d]->w;
    strip.textureWidth += cells[d]->w + kGap;
    if (d == 0) strip.height = cells[d]->h;
    if (cells[d]->h != strip.height) {
      freeCells();
      return out;
    }
  }
  // The advance is found from the font's measure of numbers (it lays them out with fractions of a
  // pixel), and the strip is checked against its measure of every pair of digits and of longer
  // numbers: where they differ anywhere, the strip is not used.
  TTF_Font* layoutFont = outline ? outlineFont_ : font_;  // RenderSurface left it at this size
  strip.edge = outline ? 2 * OutlineWidth(pixelSize) : 0;
  const auto measured = [layoutFont](const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(layoutFont, text.c_str(), &w, &h) == 0 ? w : -1;
  };
  bool matches = true;
  for (int d = 0; d < 10 && matches; ++d) {
    int minx = 0;
    matches = TTF_GlyphMetrics32(layoutFont, static_cast<Uint32>('0' + d), &minx, nullptr, nullptr,
                                 nullptr, nullptr) == 0 &&
              minx >= 0;  // else the whole line is moved right
  }
  std::vector<std::pair<std::string, int>> checks;
  for (int d = 0; d < 10; ++d)
    for (int e = 0; e < 10; ++e) {
      const std::string pair{static_cast<char>('0' + d), static_cast<char>('0' + e)};
      checks.emplace_back(pair, measured(pair));
    }
  for (const std::string& number : std::initializer_list<std::string>{
           "0123456789", "9876543210", "1111111", "20481024", std::string(64, '0'),
           std::string(33, '1'), std::string(20, '4')})
    checks.emplace_back(number, measured(number));
  const int longest = measured(std::string(64, '0'));
  matches = matches && longest > 0;
  // advance64 counts 64ths of a pixel, so the width of 64 zeros in pixels is itself the first
  // estimate. If they measure 1152 without an outline, the advance is about 18 pixels and the
  // values 1088 to 1216 are tried; the first that reproduces all the measured widths is taken.
  bool found = false;
  if (matches) {
    // 64 zeros span about 64 advances: the advance is within a pixel of a 64th of that.
    for (int a = std::max(1, longest - 64 - strip.edge * 2); a <= longest + 64 && !found; ++a) {
      strip.advance64 = a;
      found = std::all_of(checks.begin(), checks.end(),
                          [&strip](const auto& c) { return strip.Width(c.first) == c.second; });
    }
  }
  if (!found) {
    engine::Log("Text", "digits at " + std::to_string(pixelSize) +
                            " px are rendered whole (the font's layout is not a strip's)");
    freeCells();
    return out;
  }
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, strip.textureWidth, strip.height, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!sheet) {
    freeCells();
    return out;
  }
  SDL_FillRect(sheet, nullptr, 0);
  for (int d = 0; d < 10; ++d) {
    SDL_SetSurfaceBlendMode(cells[d], SDL_BLENDMODE_NONE);  // copied as it is
    SDL_Rect at{strip.cellX[d], 0, cells[d]->w, cells[d]->h};
    SDL_BlitSurface(cells[d], nullptr, sheet, &at);
  }
  freeCells();
  out.sheet = sheet;
  return out;
}

}  // namespace ld::sdl
