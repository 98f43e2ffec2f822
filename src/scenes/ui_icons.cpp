/*
 * Composes small pictures from flat rounded panels: a corner radius of half the side turns a
 * square into a disc. Icon parts are placed by fractions of the given size, so an icon scales as
 * one piece, and they hang under one object that carries them all. Counter builds on the coin and
 * gem icons.
 */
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
  // The anchor is also the pivot, so 0.3 across and 0.7 up keeps the whole glint inside the gem's
  // upper left quarter.
  Panel("Glint", &gem.transform(), {0.3f, 0.7f}, {0, 0}, {size * 0.22f, size * 0.22f},
        glm::vec4(1.0f), size * 0.11f);
}

engine::GameObject& PowerUpIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                                float size, int kind, glm::vec4 color) {
  engine::GameObject& icon = Element("Power Up Icon", parent, anchor, offset, {size, size});
  engine::Transform* t = &icon.transform();
  const float k = size / 96.0f;  // drawn on a 96-pixel square
  // At size 48, k is 0.5 and at(-20, 4) becomes (-10, 2); corner radii and the font size take k as
  // well.
  const auto at = [k](float x, float y) { return glm::vec2(x * k, y * k); };
  if (kind == 0) {
    Panel("Magnet Left", t, kCenter, at(-20, 4), at(18, 50), color, 4 * k);
    Panel("Magnet Right", t, kCenter, at(20, 4), at(18, 50), color, 4 * k);
    // At 58 wide, the bend ends flush with the outer edges of the legs, 20 + 9 = 29 on each side.
    Panel("Magnet Bend", t, kCenter, at(0, -22), at(58, 18), color, 8 * k);
    Panel("Tip Left", t, kCenter, at(-20, 30), at(18, 12), Rgb(0xdfe6ee), 2 * k);
    Panel("Tip Right", t, kCenter, at(20, 30), at(18, 12), Rgb(0xdfe6ee), 2 * k);
  } else if (kind == 1) {
    Panel("Tank Left", t, kCenter, at(-14, 8), at(22, 52), color, 10 * k);
    Panel("Tank Right", t, kCenter, at(14, 8), at(22, 52), color, 10 * k);
    Panel("Flame Left", t, kCenter, at(-14, -28), at(14, 20), Rgb(0xffa726), 7 * k);
    Panel("Flame Right", t, kCenter, at(14, -28), at(14, 20), Rgb(0xffa726), 7 * k);
  } else {
    Panel("Disc", t, kCenter, {0, 0}, at(72, 72), color, 36 * k);
    Label("Disc Text", t, kCenter, {0, 0}, at(72, 72), "2x", 40 * k, Rgb(0x5a2d00),
          engine::TextAnchor::MiddleCenter, true)
        .outline = false;
  }
  return icon;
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
  // 0.52 is the distance between the legs, 0.4, plus one bar of 0.12, so the top ends flush with
  // their outer sides.
  Panel("Shackle Top", t, kCenter, {0, size * 0.38f}, {size * 0.52f, bar * 1.4f}, steel,
        bar * 0.7f);
  // The body reaches up to 0.11 of the size and the legs down to 0, so they overlap and no gap
  // shows.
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
  // The label starts 236 - 22 - 150 = 64 from the pill's left edge, just where the 52-pixel coin,
  // set in by 12, ends. It reads 0 until the caller writes to the returned text.
  return Label(std::string(name) + " Text", &pill.transform(), kRight, {-22, 0}, {150, 70}, "0", 46,
               glm::vec4(1.0f), engine::TextAnchor::MiddleRight, true);
}

}  // namespace ld::scenes::ui
