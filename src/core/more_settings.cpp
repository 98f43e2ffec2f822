#include "core/more_settings.h"

#include <string>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "core/menu_screen_switcher.h"
#include "core/run_motion.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"

namespace ld {
namespace {

void Show(engine::Text* text, bool on) {
  if (text) text->text = std::string(Texts::Get(on ? TextId::SettingOn : TextId::SettingOff));
}

void Flip(std::string_view key) {
  GameSettings::Set(key, !GameSettings::IsOn(key));
}

}  // namespace

void MoreSettings::Apply() {
  engine::TextScale::Set(GameSettings::largeText() ? GameSettings::kLargeTextScale : 1.0f);
}

void MoreSettings::OnEnable() {
  ShowStates();
}

void MoreSettings::ShowStates() {
  Show(fullscreenState, engine::Application::fullscreen());
  Show(risingPaceState, GameSettings::risingPace());
  Show(reducedMotionState, GameSettings::reducedMotion());
  Show(colourSafeState, GameSettings::colourSafePalette());
  Show(largeTextState, GameSettings::largeText());
  if (languageState) languageState->text = std::string(Texts::Get(TextId::LanguageName));
}

void MoreSettings::ToggleFullscreen() {
  // A replay presses what the player pressed; watching it leaves the window as it is.
  if (!engine::Application::replaying())
    engine::Application::SetFullscreen(!engine::Application::fullscreen());
  ShowStates();
}

void MoreSettings::ToggleRisingPace() {
  Flip(GameSettings::kRisingPace);
  ShowStates();
}

void MoreSettings::ToggleReducedMotion() {
  Flip(GameSettings::kReducedMotion);
  RunMotion::Apply();
  ShowStates();
}

void MoreSettings::ToggleColourSafe() {
  Flip(GameSettings::kColourSafePalette);
  ShowStates();
}

void MoreSettings::ToggleLargeText() {
  Flip(GameSettings::kLargeText);
  Apply();
  ShowStates();
}

void MoreSettings::ToggleLanguage() {
  GameSettings::SetLanguage((GameSettings::language() + 1) % GameSettings::kLanguages);
  // Every text of the menu was set as it was built: build it again, in the new language, on the
  // screen the player is on.
  if (MenuScreenSwitcher::instance)
    MenuScreenSwitcher::openAtStart = MenuScreenSwitcher::instance->current();
  engine::SceneManager::LoadScene(std::string(engine::SceneManager::activeSceneName()));
}

}  // namespace ld
