/*
 * Reveals the game-over characters and starts their cheer when the panel's horizontal scale passes
 * 0.6, hiding them again below that.
 */
#include "scenes/game_play/game_over_stage.h"

#include <vector>

#include "platform/engine/animation.h"

namespace ld::scenes {

void GameOverStage::Start() {
  if (content) content->SetActive(false);
}

void GameOverStage::LateUpdate() {
  if (!panel || !content) return;
  const bool show = panel->transform().localScale.x > 0.6f;
  // Acting only on a change keeps the cheer from restarting every frame.
  if (show == shown_) return;
  shown_ = show;
  content->SetActive(show);
  if (!show) return;
  std::vector<engine::Animation*> players;
  content->GetComponentsInChildren(players);
  for (engine::Animation* clips : players) clips->Play("Cheer");
}

}  // namespace ld::scenes
