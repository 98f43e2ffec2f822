#include "scenes/main_menu/sound_icons.h"

#include <cmath>
#include <string>

namespace ld::scenes {
namespace {

constexpr int kSize = 64;

// White shapes on transparent, anti-aliased by 4x4 supersampling; the image tints them.
template <class Inside>
std::shared_ptr<const engine::Texture> Draw(std::string name, Inside inside) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::move(name);
  texture->width = kSize;
  texture->height = kSize;
  texture->rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Unit square coordinates, y up.
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / kSize;
          const float v =
              1.0f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / kSize;
          if (inside(u, v)) ++hits;
        }
      std::uint8_t* p = &texture->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(hits * 255 / 16);
    }
  return texture;
}

// The speaker: a box and a cone opening to the right.
bool Speaker(float u, float v) {
  const float dy = std::abs(v - 0.5f);
  if (u >= 0.14f && u <= 0.30f && dy <= 0.11f) return true;
  if (u > 0.30f && u <= 0.50f) return dy <= 0.11f + (u - 0.30f) * 1.05f;
  return false;
}

bool Wave(float u, float v, float radius) {
  const float dx = u - 0.46f, dy = v - 0.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  return dx > 0.0f && std::abs(dy) < dx * 1.2f && std::abs(r - radius) < 0.035f;
}

// A thick stroke from (0.58, 0.34) to (0.86, 0.66) and its mirror: a cross right of the speaker.
bool Cross(float u, float v) {
  const float cu = u - 0.72f, cv = v - 0.5f;
  if (std::abs(cu) > 0.15f || std::abs(cv) > 0.15f) return false;
  return std::abs(cu - cv) < 0.06f || std::abs(cu + cv) < 0.06f;
}

}  // namespace

std::shared_ptr<const engine::Texture> SoundOnIcon() {
  static const auto icon = Draw("icon_sound_on", [](float u, float v) {
    return Speaker(u, v) || Wave(u, v, 0.16f) || Wave(u, v, 0.28f) || Wave(u, v, 0.40f);
  });
  return icon;
}

std::shared_ptr<const engine::Texture> SoundOffIcon() {
  static const auto icon =
      Draw("icon_sound_off", [](float u, float v) { return Speaker(u, v) || Cross(u, v); });
  return icon;
}

}  // namespace ld::scenes
