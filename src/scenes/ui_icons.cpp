#include "scenes/ui_icons.h"

#include <string>

#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes::ui {

using kit::Rgb;

void CoinIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset, float size) {
  auto& coin = Panel("Coin Icon", parent, anchor, offset, {size, size}, kGoldColor, size * 0.5f);
  Panel("Shine", &coin.transform(), kCenter, {0, 0}, {size * 0.55f, size * 0.55f}, Rgb(0xffe680),
        size * 0.28f);
}

void GemIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset, float size) {
  auto& gem =
      Panel("Gem Icon", parent, anchor, offset, {size * 0.86f, size}, kGemColor, size * 0.22f);
  Panel("Glint", &gem.transform(), {0.3f, 0.7f}, {0, 0}, {size * 0.22f, size * 0.22f},
        glm::vec4(1.0f), size * 0.11f);
}

engine::GameObject& LockIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                             float size) {
  engine::GameObject& lock = Element("Lock", parent, anchor, offset, {size * 0.8f, size});
  engine::Transform* t = &lock.transform();
  const glm::vec4 steel = Rgb(0xc9d2e3);
  const float bar = size * 0.12f;
  // The shackle: two legs and a rounded top.
  Panel("Shackle Left", t, kCenter, {-size * 0.2f, size * 0.2f}, {bar, size * 0.4f}, steel, 2);
  Panel("Shackle Right", t, kCenter, {size * 0.2f, size * 0.2f}, {bar, size * 0.4f}, steel, 2);
  Panel("Shackle Top", t, kCenter, {0, size * 0.38f}, {size * 0.52f, bar * 1.4f}, steel,
        bar * 0.7f);
  auto& body = Panel("Lock Body", t, kCenter, {0, -size * 0.17f}, {size * 0.72f, size * 0.56f},
                     kGoldColor, size * 0.1f);
  Panel("Keyhole", &body.transform(), kCenter, {0, size * 0.03f}, {size * 0.13f, size * 0.24f},
        Rgb(0x5a3d00), size * 0.06f);
  return lock;
}

engine::Text& Counter(const char* name, engine::Transform* parent, glm::vec2 anchor,
                      glm::vec2 offset, bool gem) {
  auto& pill = Panel(name, parent, anchor, offset, {236, 74}, Rgb(0x141b33, 0.82f), 37);
  if (gem)
    GemIcon(&pill.transform(), kLeft, {14, 0}, 50);
  else
    CoinIcon(&pill.transform(), kLeft, {12, 0}, 52);
  return Label(std::string(name) + " Text", &pill.transform(), kRight, {-22, 0}, {150, 70}, "0", 46,
               glm::vec4(1.0f), engine::TextAnchor::MiddleRight, true);
}

}  // namespace ld::scenes::ui
