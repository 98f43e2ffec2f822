#include "scenes/characters/outfit_textures.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace ld::scenes {

namespace {

// Each box face shows the whole texture, so a pattern reads on the small torso at speed only when
// it is bold: a few wide bands rather than fine lines.
constexpr int kSize = 32;

bool Accent(ClothPattern pattern, int x, int y) {
  switch (pattern) {
    case ClothPattern::Band:
      return y >= 13 && y < 19;
    case ClothPattern::Stripes:
      return (y / 5) % 2 == 1;
    case ClothPattern::Pinstripes:
      return x % 8 < 3;
    case ClothPattern::Checks:
      return ((x / 8) + (y / 8)) % 2 == 1;
    case ClothPattern::Dots: {
      const int dx = x % 11 - 5, dy = y % 11 - 5;
      return dx * dx + dy * dy <= 8;
    }
    case ClothPattern::Zigzag: {
      const int tooth = std::abs((x % 12) - 6);  // 0..6 and back
      return y >= 11 + tooth && y < 17 + tooth;
    }
    case ClothPattern::Diagonal:
      return ((x + y) / 6) % 2 == 1;
    case ClothPattern::Halves:
      return y < kSize / 2;
  }
  return false;
}

void Put(std::uint8_t* pixel, int rgb) {
  pixel[0] = static_cast<std::uint8_t>((rgb >> 16) & 0xff);
  pixel[1] = static_cast<std::uint8_t>((rgb >> 8) & 0xff);
  pixel[2] = static_cast<std::uint8_t>(rgb & 0xff);
  pixel[3] = 0xff;
}

}  // namespace

std::shared_ptr<const engine::Texture> MakeOutfitTexture(const OutfitEntry& outfit) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "Outfit " + std::string(outfit.name);
  texture->width = kSize;
  texture->height = kSize;
  texture->rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      Put(&texture->rgba[static_cast<std::size_t>((y * kSize + x) * 4)],
          Accent(outfit.pattern, x, y) ? outfit.accent : outfit.base);
  return texture;
}

}  // namespace ld::scenes
