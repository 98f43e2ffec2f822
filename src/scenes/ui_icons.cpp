/*
 * Draws the currency icons from nested rounded panels and combines one with a label into a
 * counter. Sizes and radii scale with the icon's size, so an icon keeps its shape at any size.
 */
#include "scenes/ui_icons.h"

#include <string>

#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes::ui {

using kit::Rgb;

void CoinIcon(engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset, float size) {
  // A radius of half the side turns the square into a disc: size 52 gives radius 26.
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

engine::Text& Counter(const char* name, engine::Transform* parent, glm::vec2 anchor,
                      glm::vec2 offset, bool gem) {
  auto& pill = Panel(name, parent, anchor, offset, {236, 74}, Rgb(0x141b33, 0.82f), 37);
  if (gem)
    GemIcon(&pill.transform(), kLeft, {14, 0}, 50);
  else
    CoinIcon(&pill.transform(), kLeft, {12, 0}, 52);
  // The number spans 64 to 214 of the pill's 236 pixels, starting just where the coin ends (12 +
  // 52).
  return Label(std::string(name) + " Text", &pill.transform(), kRight, {-22, 0}, {150, 70}, "0", 46,
               glm::vec4(1.0f), engine::TextAnchor::MiddleRight, true);
}

}  // namespace ld::scenes::ui
