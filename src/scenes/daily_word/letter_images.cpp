#include "scenes/daily_word/letter_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/game_settings.h"
#include "scenes/daily_word/letter_glyphs.h"

namespace ld::scenes {

namespace {

constexpr int kSize = 64;
constexpr int kCellPixels = 6;  // the 5 x 7 glyph becomes 30 x 42 pixels
constexpr float kCorner = 12.0f;

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Coverage of a rounded square at pixel (x, y), softened over one pixel at the edge.
float TileCoverage(int x, int y) {
  const float cx = std::clamp(static_cast<float>(x) + 0.5f, kCorner, kSize - kCorner);
  const float cy = std::clamp(static_cast<float>(y) + 0.5f, kCorner, kSize - kCorner);
  const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
  return std::clamp(kCorner - d + 0.5f, 0.0f, 1.0f);
}

// Every tile has the same shape: its coverage and rim are worked out once, not per letter.
struct TileShape {
  std::array<float, kSize * kSize> cover{};
  std::array<bool, kSize * kSize> edge{};
};

const TileShape& Shape() {
  static const TileShape shape = [] {
    TileShape s;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kSize + x);
        s.cover[i] = TileCoverage(x, y);
        s.edge[i] = TileCoverage(x - 3, y) < 1.0f || TileCoverage(x + 3, y) < 1.0f ||
                    TileCoverage(x, y - 3) < 1.0f || TileCoverage(x, y + 3) < 1.0f;
      }
    return s;
  }();
  return shape;
}

std::shared_ptr<const engine::Texture> Tile(char letter, const char* kind, Rgba back, Rgba rim,
                                            Rgba ink) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::string(kind) + " letter " + letter;
  texture->width = kSize;
  texture->height = kSize;
  texture->rgba.resize(kSize * kSize * 4);
  const Glyph& glyph = GlyphOf(letter);
  const int left = (kSize - kGlyphColumns * kCellPixels) / 2;
  const int top = (kSize - kGlyphRows * kCellPixels) / 2;
  const TileShape& shape = Shape();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kSize + x);
      const float cover = shape.cover[i];
      Rgba c = shape.edge[i] ? rim : back;
      const int col = (x - left) / kCellPixels, row = (y - top) / kCellPixels;
      if (x >= left && y >= top && col < kGlyphColumns && row < kGlyphRows &&
          GlyphCell(glyph, col, row))
        c = ink;
      std::uint8_t* p = &texture->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = static_cast<std::uint8_t>(static_cast<float>(c.a) * cover);
    }
  }
  return texture;
}

}  // namespace

// Made once per letter and kept for the application: every scene load shares the same pictures,
// so the renderer uploads each tile once.
template <class Make>
std::shared_ptr<const engine::Texture> Cached(
    std::array<std::shared_ptr<const engine::Texture>, 27>& cache, char letter, Make make) {
  const std::size_t i =
      letter >= 'A' && letter <= 'Z' ? static_cast<std::size_t>(letter - 'A') : 26;
  if (!cache[i]) cache[i] = make(letter);
  return cache[i];
}

std::shared_ptr<const engine::Texture> GreyLetterImage(char letter) {
  static std::array<std::shared_ptr<const engine::Texture>, 27> cache;
  return Cached(cache, letter, [](char c) {
    return Tile(c, "grey", {96, 104, 120, 235}, {70, 76, 90, 255}, {190, 198, 212, 255});
  });
}

std::shared_ptr<const engine::Texture> GreenLetterImage(char letter) {
  if (GameSettings::colourSafePalette()) {
    // Blue, and a thick white rim: a found letter differs from a grey one in more than its hue.
    static std::array<std::shared_ptr<const engine::Texture>, 27> safe;
    return Cached(safe, letter, [](char c) {
      return Tile(c, "found", {31, 111, 208, 255}, {255, 255, 255, 255}, {255, 255, 255, 255});
    });
  }
  static std::array<std::shared_ptr<const engine::Texture>, 27> cache;
  return Cached(cache, letter, [](char c) {
    return Tile(c, "green", {34, 178, 84, 255}, {20, 120, 55, 255}, {255, 255, 255, 255});
  });
}

}  // namespace ld::scenes
