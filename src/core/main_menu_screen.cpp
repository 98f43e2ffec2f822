/*
 * Loads the run scene when the play button calls its named method.
 */
#include "core/main_menu_screen.h"

#include "platform/engine/scene_manager.h"

namespace ld {

void MainMenuScreen::PlayButtonClicked() {
  engine::SceneManager::LoadScene("Game Play");
}

}  // namespace ld
