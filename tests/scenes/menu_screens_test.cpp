// The main menu's screens: each screen button opens its screen alone, and its back button or the
// back key brings the main panel back.
#include <gtest/gtest.h>

#include <string>

#include "scenes/main_menu/menu_screen_switcher.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

using scenes::MenuScreen;

class MenuScreens : public testing::MainMenuTest {
 protected:
  MenuScreens() { Open(); }

  // The names of the screen panels that are shown.
  std::string Shown() {
    std::string shown;
    for (engine::GameObject* screen : scenes::MenuScreenSwitcher::instance->screens)
      if (screen->activeInHierarchy()) shown += (shown.empty() ? "" : ", ") + screen->name;
    return shown;
  }
};

TEST_F(MenuScreens, EachButtonOpensItsScreenAloneAndBackReturnsToTheMainPanel) {
  ASSERT_NE(scenes::MenuScreenSwitcher::instance, nullptr);
  EXPECT_EQ(Shown(), "Main Screen");
  const struct {
    const char* button;
    const char* screen;
  } kCases[] = {
      // The leaderboard opens through the games service's sign-in: tests/services/leaderboard_test.
      {"Upgrades Button", "Upgrades Screen"},
      {"Characters Button", "Characters Screen"},
      {"Missions Button", "Missions Screen"},
      {"Settings Button", "Settings Screen"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    Click(c.button);
    EXPECT_EQ(Shown(), c.screen);
    Click(std::string(c.screen) + " Back");
    EXPECT_EQ(Shown(), "Main Screen");
    Click(c.button);
    Back();
    EXPECT_EQ(Shown(), "Main Screen") << "the back key leaves the screen, and only once";
  }
}

TEST_F(MenuScreens, TheShopGoesBackToTheCharacterScreen) {
  Click("Characters Button");
  scenes::MenuScreenSwitcher::instance->ShowStore();
  EXPECT_EQ(Shown(), "Store Screen");
  Back();
  EXPECT_EQ(Shown(), "Characters Screen");
  Click("Characters Screen Back");
  EXPECT_EQ(Shown(), "Main Screen");
}

TEST_F(MenuScreens, TheExitPanelHasAWayBack) {
  Back();
  for (int i = 0; i < 60; ++i) engine_.Step(kDt);  // the panel may come after a short delay
  EXPECT_EQ(Shown(), "Exit Screen");
  Click("Exit Back");
  EXPECT_EQ(Shown(), "Main Screen");
}

}  // namespace
}  // namespace ld
