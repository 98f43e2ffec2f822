/*
 * Scene changes and quitting go straight to the engine, and the back key is polled each frame; the
 * switcher is reached through its static instance, so no field here needs wiring.
 */
#include "scenes/main_menu/main_menu_placeholder.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "scenes/main_menu/menu_screen_switcher.h"

namespace ld::scenes {

void MainMenuPlaceholder::PlayGame() {
  engine::SceneManager::LoadScene("Game Play");
}

void MainMenuPlaceholder::OpenSample() {
  engine::SceneManager::LoadScene("sample");
}

void MainMenuPlaceholder::Quit() {
  engine::Application::Quit();
}

void MainMenuPlaceholder::Start() {
  engine::Time::SetTimeScale(1.0f);
}

void MainMenuPlaceholder::Update() {
  MenuScreenSwitcher* screens = MenuScreenSwitcher::instance;
  // The instance may be null, and on other panels the key does nothing here.
  if (screens && screens->current() == MenuScreen::Main && engine::Input::GetBackKeyDown())
    screens->Show(MenuScreen::Exit);
}

}  // namespace ld::scenes
