/*
 * Builds a check mark from nested elements: a dark box, a green tick panel inside it and the
 * mark's text inside that, with a toggle on the box.
 */
#include "scenes/main_menu/check_mark.h"

#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

engine::Toggle& CheckMark(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                          glm::vec2 offset, float size) {
  auto& box =
      ui::Panel(name, parent, anchor, offset, {size, size}, kit::Rgb(0x0e1426), size * 0.25f);
  // The tick is 6 pixels smaller than the box, so a 40-pixel box keeps a 3-pixel dark rim around a
  // 34-pixel tick.
  auto& tick = ui::Panel(name + " Tick", &box.transform(), ui::kCenter, {0, 0},
                         {size - 6.0f, size - 6.0f}, kit::Rgb(0x3fbf5f), size * 0.2f);
  ui::Label(name + " Tick Mark", &tick.transform(), ui::kCenter, {0, 0}, {size, size}, "✓",
            size * 0.8f, glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, true);
  auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
  toggle.graphic = &tick.gameObject();
  // Missions are checked by the game, not by a press.
  toggle.interactable = false;
  return toggle;
}

}  // namespace ld::scenes
