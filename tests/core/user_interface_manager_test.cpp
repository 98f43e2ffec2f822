// The main menu's manager in the real menu scene: the totals on every screen, the character on
// display, the exit panel 0.75 s after the back key (and the back key ignored while it shows), the
// start button into a moving run, the store links, the developer corner, and the design events in
// the order the player caused them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_screen_switcher.h"
#include "core/taking_screen_shots.h"
#include "core/user_interface_manager.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/ui.h"
#include "platform/services/analytics_service.h"
#include "platform/services/log_analytics.h"
#include "player/player_script.h"
#include "services/google_game_center.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

// Plays the main menu through clicks, the back key and stepped frames, then checks which panels
// show, what the store holds and which events were logged. The fixture puts its own analytics log
// in place for the length of a test, and that log grows until the test ends, so expected lists
// include earlier presses. Open() can be called again within a test to enter the menu afresh with
// the same store, so values that the menu should start from are stored before it.
class Menu : public testing::MainMenuTest {
 protected:
  Menu() { services::SetCurrentAnalytics(&analytics_); }
  // Runs before analytics_ and the base fixture are destroyed, so nothing torn down later can
  // reach a dead log through the current pointer.
  ~Menu() override { services::SetCurrentAnalytics(nullptr); }

  // Destroyed objects can still be listed, so they are left out; counting shows duplicates that a
  // lookup by name would hide.
  int Count(const char* name) {
    int n = 0;
    for (const engine::GameObject* o : engine_.objects())
      if (o->name == name && !o->destroyed()) ++n;
    return n;
  }

  services::LogAnalytics analytics_;
};

using Events = std::vector<std::string>;

TEST_F(Menu, TheBackKeyShowsTheExitPanelThreeQuartersOfASecondLaterAndPlaysOnFromIt) {
  Open();
  Back();
  EXPECT_EQ(analytics_.events(), Events{"Game Exit "}) << "recorded on the press";
  Step(40);  // 0.68 s after the press
  EXPECT_TRUE(Shown("Main Screen"));
  EXPECT_FALSE(Shown("Exit Screen"));
  // Six more frames add 0.1 s, which takes the wait from 0.68 s to about 0.78 s.
  Step(6);  // past 0.75 s
  EXPECT_FALSE(Shown("Main Screen"));
  EXPECT_TRUE(Shown("Exit Screen"));

  // A player steering by keys starts on PLAY ON.
  engine_.input().Navigate({0, -1});
  Step();
  ASSERT_NE(engine_.impl().ui.focused(), nullptr);
  EXPECT_EQ(engine_.impl().ui.focused()->gameObject().name, "Exit Back");

  Back();
  // Waits well past the 0.75 s delay, so a panel wrongly scheduled by this press would have
  // appeared by now.
  Step(60);
  EXPECT_EQ(analytics_.events(), Events{"Game Exit "}) << "the exit panel's back key plays on";
  EXPECT_TRUE(Shown("Main Screen"));
  EXPECT_FALSE(Shown("Exit Screen"));
  EXPECT_FALSE(engine_.quitRequested());

  // Twice within the delay: two events, and the panel once all the same.
  Back();
  // The second press comes while the first one's delayed call is still pending, so the panel is
  // asked for twice and must end up shown as if asked once.
  Back();
  Step(50);
  // One event from the start of the test and two from the presses just made; the trailing space is
  // part of each name.
  EXPECT_EQ(analytics_.events(), (Events{"Game Exit ", "Game Exit ", "Game Exit "}));
  EXPECT_TRUE(Shown("Exit Screen"));
  EXPECT_FALSE(Shown("Main Screen"));
  Click("Exit Confirm");
  EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(Menu, OnAnotherScreenTheBackKeyGoesBackWithoutAskingToLeave) {
  Open();
  Click("Settings Button");
  Back();
  Step(60);
  EXPECT_TRUE(Shown("Main Screen"));
  EXPECT_FALSE(Shown("Exit Screen"));
  EXPECT_TRUE(analytics_.events().empty());
}

TEST_F(Menu, StartRecordsItsEventAndLeadsToAMovingRun) {
  Open();
  Back();
  Step(50);
  Click("Exit Back");
  Click("Play Button");
  engine_.Step(kDt);
  EXPECT_EQ(engine_.activeSceneBuildIndex(), 1);
  // Leaving the exit panel by its button adds no event between the two.
  EXPECT_EQ(analytics_.events(), (Events{"Game Exit ", "Game Start "}));
  ASSERT_NE(PlayerScript::instance, nullptr);
  // Noted before the tap, so the distance covers only what the player moves from here on.
  const float z0 = PlayerScript::instance->transform().position().z;
  engine_.input().PressPrimary({360, 640});
  engine_.Step(kDt);
  engine_.input().ReleasePrimary({360, 640});
  Step(60);
  EXPECT_GT(PlayerScript::instance->transform().position().z, z0 + 20.0f);
}

TEST_F(Menu, AMenuEnteredFromAFrozenPauseRunsAgain) {
  // Set before the menu opens, as a paused run would leave it. The exit panel's delay counts
  // scaled time, so at 0 it would never run out.
  engine_.time().timeScale = 0.0f;
  Open();
  EXPECT_FLOAT_EQ(engine_.time().timeScale, 1.0f);
  Back();
  Step(50);
  EXPECT_TRUE(Shown("Exit Screen")) << "the delayed call runs on the restored time";
}

TEST_F(Menu, EveryScreenShowsTheSavedTotalsAndAPurchaseRefreshesThem) {
  store_.SetInt("TotalCoins", 1234);
  store_.SetInt("TotalDiamonds", 56);
  Open();
  UserInterface_Manager* menu = UserInterface_Manager::Instance;
  ASSERT_NE(menu, nullptr);
  const auto coinTexts = [menu] {
    return std::vector<engine::Text*>{menu->totalCoins_CS, menu->Total_Coins_Upgrades,
                                      menu->Total_CoinsStore, menu->mainMenuCoins};
  };
  const auto gemTexts = [menu] {
    return std::vector<engine::Text*>{menu->TotalDiamonds_CS, menu->TotalDiamonds_Upgrades,
                                      menu->TotalDiamonds_Store, menu->mainMenuDiamonds};
  };
  for (const engine::Text* text : coinTexts()) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "1234") << text->gameObject().name;
  }
  for (const engine::Text* text : gemTexts()) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "56") << text->gameObject().name;
  }
  // The upgrade store tells the manager after a purchase (by name), as the shop does.
  store_.SetInt("TotalCoins", 99);
  store_.SetInt("TotalDiamonds", 7);
  // The string has to match a name the manager answers to; a false result stops the test before
  // old totals are compared.
  ASSERT_TRUE(menu->CallByName("UpdateTotalCoins"));
  for (const engine::Text* text : coinTexts()) EXPECT_EQ(text->text, "99");
  for (const engine::Text* text : gemTexts()) EXPECT_EQ(text->text, "7");
}

TEST_F(Menu, TheSelectedCharacterIsOnDisplayAndOneOutOfRangeShowsTheFirst) {
  // 7 and -1 match no model, so the first is expected in their place.
  const struct { int stored, shown; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store_.SetInt("Santa", c.stored);
    Open();
    const auto& models = UserInterface_Manager::Instance->DemoPlayer;
    ASSERT_GE(models.size(), 3u);
    // Checks every model, so a second one left active fails as well as a wrong one.
    for (std::size_t i = 0; i < models.size(); ++i)
      EXPECT_EQ(models[i]->activeSelf(), static_cast<int>(i) == c.shown) << i;
  }
  // A choice made on the character screen is on display back on the main panel.
  Click("Characters Button");
  // Written straight to the store while the character screen is open, so going back has to read
  // the choice again.
  store_.SetInt("Santa", 1);
  Click("Characters Screen Back");
  engine_.Step(kDt);
  EXPECT_TRUE(UserInterface_Manager::Instance->DemoPlayer[1]->activeSelf());
  EXPECT_FALSE(UserInterface_Manager::Instance->DemoPlayer[0]->activeSelf());
  // Its stand turns.
  const engine::Transform* stand =
      UserInterface_Manager::Instance->DemoPlayer[1]->transform().parent();
  ASSERT_NE(stand, nullptr);
  // A copy, since the stand's own rotation changes as the frames pass.
  const glm::quat before = stand->localRotation;
  Step(30);
  EXPECT_NE(stand->localRotation, before);
  // The stand shows with the main panel only, not behind another screen's cards.
  for (const char* screen : {"Upgrades", "Missions", "Settings"}) {
    SCOPED_TRACE(screen);
    Click(std::string(screen) + " Button");
    engine_.Step(kDt);
    EXPECT_FALSE(stand->gameObject().activeSelf());
    Click(std::string(screen) + " Screen Back");
    engine_.Step(kDt);
    EXPECT_TRUE(stand->gameObject().activeSelf());
  }
}

TEST_F(Menu, ASecondManagerRemovesItselfAndDoesNothingElse) {
  Open();
  UserInterface_Manager* first = UserInterface_Manager::Instance;
  engine::GameObject& extra = engine_.CreateObject("Extra Manager");
  auto& second = extra.AddComponent<UserInterface_Manager>();
  // Given the real panels, the second manager would have something to act on if it stayed alive.
  second.MainMenu = first->MainMenu;
  second.screens = first->screens;
  engine_.Step(kDt);
  engine_.Step(kDt);
  EXPECT_EQ(UserInterface_Manager::Instance, first);
  EXPECT_EQ(engine_.Find("Extra Manager"), nullptr);
  Back();
  EXPECT_EQ(analytics_.events(), Events{"Game Exit "}) << "one manager, one event";
}

TEST_F(Menu, TheStoreLinksOpenTheirConfiguredAddresses) {
  Open();
  Click("Rate Button");
  Click("More Games Button");
  EXPECT_EQ(engine::Application::openedUrls(),
            (std::vector<std::string>{std::string(kRateUsAddress), std::string(kMoreAppsAddress)}));
}

TEST_F(Menu, KeptObjectsAreKeptOnceHoweverOftenTheMenuIsEntered) {
  Open();
  // Each round trip loads the menu scene again, so a kept object that did not give way to or
  // replace its double would raise the count.
  for (int i = 0; i < 3; ++i) {
    engine_.LoadScene("Game Play");
    engine_.Step(kDt);
    engine_.LoadScene("Main Menu");
    engine_.Step(kDt);
  }
  EXPECT_EQ(Count("GoogleGameCenter"), 1);
  EXPECT_EQ(Count("UserInterface_Manager"), 1);
  EXPECT_EQ(GoogleGameCenter::Instance(), GoogleGameCenter::instance);
}

TEST_F(Menu, TheRightButtonTakesNumberedScreenshots) {
  engine_.hooks().screenshotFolder = "/shots";
  Open();
  // Empties the list of requests, so the comparison below sees just those made by this test's
  // presses.
  engine_.TakeScreenshotRequests();
  for (int i = 0; i < 2; ++i) {
    engine_.input().PressSecondary();
    engine_.Step(kDt);
    // The button has to come up for a frame before the next press counts as a new one.
    engine_.input().ReleaseSecondary();
    engine_.Step(kDt);
  }
  EXPECT_EQ(
      engine_.TakeScreenshotRequests(),
      (std::vector<std::string>{"/shots/level ScreenShot0.png", "/shots/level ScreenShot1.png"}));
  // The stored number is the next one to use: after shots 0 and 1 it is 2.
  EXPECT_EQ(store_.GetInt("ScreenShot"), 2);
  Open();  // numbering goes on across launches
  engine_.input().PressSecondary();
  engine_.Step(kDt);
  EXPECT_EQ(engine_.TakeScreenshotRequests(),
            std::vector<std::string>{"/shots/level ScreenShot2.png"});

  store_.SetInt("ScreenShot", -40);
  Open();
  // The button is still held from the last shot, so it is let go before pressing again.
  engine_.input().ReleaseSecondary();
  engine_.Step(kDt);
  engine_.input().PressSecondary();
  engine_.Step(kDt);
  EXPECT_EQ(engine_.TakeScreenshotRequests(),
            std::vector<std::string>{"/shots/level ScreenShot0.png"})
      << "a stored number out of range starts again at 0";
}

// Every button of every screen a player can open, pressed on a fresh menu: none leads to the
// developers' sample scene (reached with --scene sample only).
TEST_F(Menu, NoButtonAPlayerCanReachOpensTheSampleScene) {
  // Collects names and not pointers, because the menu is opened again before each press and the
  // objects found here do not last.
  const auto shownButtons = [this] {
    std::vector<std::string> names;
    for (const engine::GameObject* o : engine_.objects())
      if (!o->destroyed() && o->activeInHierarchy())
        if (const auto* b = o->GetComponent<engine::Button>(); b && b->interactable)
          names.push_back(o->name);
    return names;
  };
  int pressed = 0;
  for (std::size_t screen = 0; screen < kMenuScreenCount; ++screen) {
    Open();
    MenuScreenSwitcher::instance->Show(static_cast<MenuScreen>(screen));
    Step();
    for (const std::string& name : shownButtons()) {
      SCOPED_TRACE(name);
      // A fresh menu for each button, since the press before may have changed the panel or the
      // scene.
      Open();
      MenuScreenSwitcher::instance->Show(static_cast<MenuScreen>(screen));
      Step();
      // Stored state changed by earlier presses can hide a button that was listed, so it is passed
      // over and not counted.
      if (!Shown(name)) continue;
      Click(name);
      // Long enough for delayed effects, such as the exit panel's 0.75 s, to happen before the
      // scene is checked.
      Step(60);
      ++pressed;
      EXPECT_NE(engine_.activeSceneName(), "sample");
    }
  }
  // Without a minimum, a sweep that found no buttons would pass.
  EXPECT_GT(pressed, 20) << "the sweep pressed the menu's buttons";
  EXPECT_EQ(engine_.Find("Developer Corner"), nullptr);
}

}  // namespace
}  // namespace ld
