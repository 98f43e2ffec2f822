#pragma once
// The main menu's screens and the switcher between them. Each screen is one panel under the
// menu's canvas; exactly one is shown at a time. Screens other than the main panel and the exit
// panel go back where they came from with their back button or the back key (the main panel's
// back key belongs to the menu's manager, which opens the exit panel).
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

enum class MenuScreen : std::size_t {
  Main,         // the title, the start button and the way to every other screen
  Upgrades,     // coins spent on longer power-ups
  Characters,   // characters and outfits, bought with gems
  Store,        // the shop opened when the gems are short for a character
  Missions,     // the missions board and the objectives
  Leaderboard,  // the best runs
  Settings,     // sound and the other switches
  Exit,         // "quit?" with confirm and a way back
};
inline constexpr std::size_t kMenuScreenCount = 8;

std::string_view MenuScreenName(MenuScreen screen);

class MenuScreenSwitcher : public engine::Component {
 public:
  static inline MenuScreenSwitcher* instance = nullptr;
  // The screen the next menu opens on, once: a menu built again in another language opens where
  // the player was. The main panel otherwise.
  static inline MenuScreen openAtStart = MenuScreen::Main;

  // Each screen's panel, set by the scene builder.
  std::array<engine::GameObject*, kMenuScreenCount> screens{};

  // Shows `screen` and hides every other one.
  void Show(MenuScreen screen);
  // The screen a back press leads to from `screen`.
  static MenuScreen BackOf(MenuScreen screen);
  MenuScreen current() const { return current_; }
  // The screen this menu opens on.
  MenuScreen first() const { return first_; }

  // Button targets.
  void ShowMain() { Show(MenuScreen::Main); }
  void ShowUpgrades() { Show(MenuScreen::Upgrades); }
  void ShowCharacters() { Show(MenuScreen::Characters); }
  void ShowStore() { Show(MenuScreen::Store); }
  void ShowMissions() { Show(MenuScreen::Missions); }
  void ShowLeaderboard() { Show(MenuScreen::Leaderboard); }
  void ShowSettings() { Show(MenuScreen::Settings); }
  void Back() { Show(BackOf(current_)); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  LD_NAMED_METHODS(LD_NAMED(MenuScreenSwitcher, ShowMain),
                   LD_NAMED(MenuScreenSwitcher, ShowUpgrades),
                   LD_NAMED(MenuScreenSwitcher, ShowCharacters),
                   LD_NAMED(MenuScreenSwitcher, ShowStore),
                   LD_NAMED(MenuScreenSwitcher, ShowMissions),
                   LD_NAMED(MenuScreenSwitcher, ShowLeaderboard),
                   LD_NAMED(MenuScreenSwitcher, ShowSettings), LD_NAMED(MenuScreenSwitcher, Back))

 private:
  MenuScreen current_ = MenuScreen::Main;
  MenuScreen first_ = MenuScreen::Main;
};

}  // namespace ld
