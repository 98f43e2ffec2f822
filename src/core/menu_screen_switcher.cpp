#include "core/menu_screen_switcher.h"

#include <string>

#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace ld {

std::string_view MenuScreenName(MenuScreen screen) {
  switch (screen) {
    case MenuScreen::Main:
      return "Main";
    case MenuScreen::Upgrades:
      return "Upgrades";
    case MenuScreen::Characters:
      return "Characters";
    case MenuScreen::Store:
      return "Store";
    case MenuScreen::Missions:
      return "Missions";
    case MenuScreen::Leaderboard:
      return "Leaderboard";
    case MenuScreen::Settings:
      return "Settings";
    case MenuScreen::Exit:
      return "Exit";
  }
  return "?";
}

MenuScreen MenuScreenSwitcher::BackOf(MenuScreen screen) {
  // The shop is opened from the character screen and goes back there; everything else goes back
  // to the main panel.
  return screen == MenuScreen::Store ? MenuScreen::Characters : MenuScreen::Main;
}

void MenuScreenSwitcher::Awake() {
  instance = this;
  first_ = openAtStart == MenuScreen::Exit ? MenuScreen::Main : openAtStart;
  openAtStart = MenuScreen::Main;
}

void MenuScreenSwitcher::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuScreenSwitcher::Start() {
  // Whatever the builder left on, the menu opens on its main panel, or where it was asked to.
  Show(first_);
}

void MenuScreenSwitcher::Show(MenuScreen screen) {
  const auto wanted = static_cast<std::size_t>(screen);
  if (wanted >= screens.size() || screens[wanted] == nullptr) {
    engine::LogError("Menu", "no panel for the screen " + std::string(MenuScreenName(screen)));
    return;
  }
  // Hide first, then show, so a screen's OnEnable sees the others already gone.
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (i != wanted && screens[i] != nullptr) screens[i]->SetActive(false);
  screens[wanted]->SetActive(true);
  current_ = screen;
}

void MenuScreenSwitcher::LateUpdate() {
  // The main panel's back key opens the exit panel (the menu's manager does that in its frame
  // tick, after a short delay); on the exit panel it plays on, and every other screen goes back.
  // Late in the frame, so that a press that brings a screen back to the main panel is not also
  // seen by the manager as a press on the main panel.
  if (current_ == MenuScreen::Main || !engine::Input::GetBackKeyDown()) return;
  if (current_ == MenuScreen::Exit)
    Show(MenuScreen::Main);
  else
    Back();
}

}  // namespace ld
