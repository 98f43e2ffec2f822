#include "scenes/main_menu/main_menu_placeholder.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"

namespace ld::scenes {

void MainMenuPlaceholder::PlayGame() {
  engine::SceneManager::LoadScene("Game Play");
}

void MainMenuPlaceholder::OpenSample() {
  engine::SceneManager::LoadScene("sample");
}

void MainMenuPlaceholder::Update() {
  if (engine::Input::GetBackKeyDown()) engine::Application::Quit();
}

}  // namespace ld::scenes
