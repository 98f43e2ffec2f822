/*
 * Lays out the missions board as one card inside a shared screen frame. A running height `y` is
 * moved down by each heading and row, so their order in the code is their order on screen, and the
 * card gets its size only once the last row is in. The texts are left empty for the board that
 * receives them.
 */
#include "scenes/main_menu/missions_screen.h"
#include "core/game_texts.h"

#include <string>

#include "scenes/main_menu/check_mark.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;
namespace style = menu_style;

namespace {

constexpr int kActive = 2;  // the two missions on the main panel
constexpr int kComing = 8;  // the ones after them
constexpr float kActiveRow = 92.0f;
constexpr float kComingRow = 64.0f;

}  // namespace

MissionsScreen BuildMissionsScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  MissionsScreen screen;
  screen.frame = BuildScreenFrame("Missions Screen", canvas, Texts::String(TextId::Missions),
                                  switcher, {.balances = false});
  auto& card = Panel("Missions Card", screen.frame.content, kTop, {0, 0}, {0, 0}, style::kCard, 32);
  auto& cardRect = *card.GetComponent<engine::RectTransform>();
  engine::Transform* c = &card.transform();

  float y = 24.0f;  // from the card's top
  const auto heading = [&](const char* name, TextId text) {
    Label(name, c, kTopLeft, {32, -y}, {600, 44}, Texts::String(text), 28.0f, style::kMuted,
          engine::TextAnchor::MiddleLeft, true);
    y += 52.0f;
  };
  // The mark and the line are added together, so one index serves both lists and equals the
  // zero-based position; only the object names count from 1.
  const auto row = [&](int position, float height, float font, glm::vec4 color, glm::vec4 face) {
    const std::string name = "Mission " + std::to_string(position + 1);
    Panel(name + " Row", c, kTop, {0, -y}, {632, height - 10}, face, 18);
    // The centre of the row's face, which is 10 shorter than its step. The first row has y = 76
    // and height 92, so its face is 82 tall and its middle is -117.
    const float middle = -(y + (height - 10) * 0.5f);
    screen.marks.push_back(
        &CheckMark(name + " Mark", c, kTopLeft, {40, middle + font * 0.7f}, font * 1.4f));
    screen.lines.push_back(&Label(name + " Text", c, kTopLeft, {40 + font * 1.4f + 20, middle + 24},
                                  {520, 48}, "", font, color, engine::TextAnchor::MiddleLeft,
                                  true));
    y += height;
  };

  heading("Missions Now", TextId::MissionsNow);
  for (int i = 0; i < kActive; ++i) row(i, kActiveRow, 34.0f, style::kText, style::kRow);
  y += 8.0f;
  heading("Missions Next", TextId::MissionsComingUp);
  for (int i = kActive; i < kActive + kComing; ++i)
    row(i, kComingRow, 28.0f, style::kMuted, kit::Rgb(0x22304f));
  y += 14.0f;
  // The card is as tall as its rows, across the screen's column.
  cardRect.anchorMin = {0.0f, 1.0f};
  cardRect.anchorMax = {1.0f, 1.0f};
  cardRect.pivot = {0.5f, 1.0f};
  // With both vertical anchors at the top, this y is the card's full height: 24 + 52 + 184 + 8 +
  // 52 + 512 + 14 = 846.
  cardRect.sizeDelta = {0.0f, y};
  return screen;
}

}  // namespace ld::scenes
