/*
 * Builds the button that starts a replay and the mark shown during one, each behind its own check
 * of the application's replay state. A press goes to a WatchLastRun component on the button's own
 * object, while a ReplayMark component switches the built mark and hint by the game state each
 * frame.
 */
#include "scenes/replay_controls.h"

#include "core/game_texts.h"
#include "core/my_game.h"
#include "core/watch_last_run.h"
#include "platform/engine/application.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

engine::Button* BuildWatchLastRunButton(engine::Transform* parent, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size, float fontSize) {
  if (!engine::Application::lastRunAvailable() || engine::Application::replaying()) return nullptr;
  engine::Button& button =
      ui::PushButton("Watch Last Run", parent, anchor, offset, size, kit::Rgb(0x34495e),
                     Texts::String(TextId::WatchLastRun), fontSize, 0.0f,
                     ui::ButtonFace{.cornerRadius = size.y * 0.5f, .lip = false});
  // The press finds its method by the name "Watch", so renaming that method means changing this
  // string too.
  auto& target = button.gameObject().AddComponent<WatchLastRun>();
  button.AddListener(target, "Watch");
  return &button;
}

void BuildReplayMark(engine::Transform* canvas) {
  if (!engine::Application::replaying()) return;
  // Low on the screen, under the runner, with the hint below it and "GET READY" (its bottom 100
  // pixels) clear beneath both: the top of the screen holds the score, the counters, the power-up
  // bar and the word row.
  engine::Image& mark =
      ui::Panel("Replay Mark", canvas, ui::kBottom, {0, 156}, {250, 66}, kit::Rgb(0xd62828), 33.0f);
  ui::Label("Replay Mark Text", &mark.transform(), ui::kCenter, {0, 0}, {250, 66},
            Texts::String(TextId::ReplayMark), 38.0f, glm::vec4(1.0f),
            engine::TextAnchor::MiddleCenter, true);
  engine::Text& hint = ui::Label("Replay Skip Hint", canvas, ui::kBottom, {0, 110}, {400, 40},
                                 Texts::String(TextId::ReplaySkipHint), 28.0f, glm::vec4(1.0f),
                                 engine::TextAnchor::MiddleCenter, false);
  // The keeper sits on an object of its own beside the mark and the hint, so hiding those two does
  // not switch off the component that has to show them again.
  auto& keeper = engine::CreateObject("Replay Mark Keeper", canvas).AddComponent<ReplayMark>();
  keeper.mark = &mark.gameObject();
  keeper.hint = &hint.gameObject();
}

void ReplayMark::LateUpdate() {
  const bool shown = MyGame::gameState != MyGame::GameState::GameOver;
  // Either pointer may be null, and SetActive is called only when the state differs.
  for (engine::GameObject* object : {mark, hint})
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace ld::scenes
