/*
 * Fills a place made by the caller with a stretched band and two rows of mark and text, and hands
 * back pointers to them. The texts start empty; whoever receives the pointers supplies the words.
 */
#include "scenes/main_menu/mission_lines.h"

#include "scenes/main_menu/check_mark.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;

MissionLines BuildMissionLines(engine::GameObject& place) {
  MissionLines lines;
  engine::Transform* t = &place.transform();
  // A faint band behind the lines keeps them readable over the track.
  auto& band =
      Panel("Mission Lines Band", t, kCenter, {0, 0}, {0, 0}, kit::Rgb(0x141b33, 0.72f), 18.0f);
  band.GetComponent<engine::RectTransform>()->Stretch();
  // The last two members are references into `lines`, so the loop's assignments fill the struct
  // that is returned.
  const struct {
    const char* name;
    float y;
    engine::Text*& text;
    engine::Toggle*& mark;
  } rows[] = {{"Mission Line 1", 18.0f, lines.first, lines.firstMark},
              {"Mission Line 2", -18.0f, lines.second, lines.secondMark}};
  for (const auto& row : rows) {
    row.mark = &CheckMark(std::string(row.name) + " Mark", t, kLeft, {16, row.y}, 32.0f);
    row.text = &Label(row.name, t, kLeft, {60, row.y}, {560, 40}, "", 28.0f, menu_style::kText,
                      engine::TextAnchor::MiddleLeft, true);
  }
  return lines;
}

}  // namespace ld::scenes
