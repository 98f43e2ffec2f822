#pragma once
// The main menu's manager: the coin and gem totals on the menu's screens, the character on display,
// the exit panel behind the back key, the start button and the store links.
//
// Main menu start: the first live manager becomes Instance (a second one destroys its own object
// and does nothing more); the selected character ("Santa") is shown turning on the main panel (one
// out of range shows character 0); time runs again (a run left from its pause arrives frozen); the
// main panel shows; the totals are written; and the games service front is handed the best score.
#include <string>
#include <vector>

#include "core/menu_links.h"
#include "core/menu_screen_switcher.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class UserInterface_Manager : public engine::Component {
 public:
  // The live main menu manager; cleared when it is destroyed, so it never names a gone one.
  static inline UserInterface_Manager* Instance = nullptr;

  // The saved coin total, one text on each screen that shows it; the gem total likewise.
  engine::Text* totalCoins_CS = nullptr;  // the character screen
  engine::Text* Total_Coins_Upgrades = nullptr;
  engine::Text* Total_CoinsStore = nullptr;
  engine::Text* TotalDiamonds_Upgrades = nullptr;
  engine::Text* TotalDiamonds_Store = nullptr;
  engine::Text* TotalDiamonds_CS = nullptr;
  // The main panel's own balance pills, kept in step with the others.
  engine::Text* mainMenuCoins = nullptr;
  engine::Text* mainMenuDiamonds = nullptr;

  engine::GameObject* MainMenu = nullptr;  // the main menu panel
  engine::GameObject* ExitMenu = nullptr;  // the exit confirmation panel
  // Shows one screen at a time; the two panels above are two of its screens.
  MenuScreenSwitcher* screens = nullptr;
  // One display model per character, indexed like the character choice.
  std::vector<engine::GameObject*> DemoPlayer;
  // The stand the display models turn on. It shows with the main panel only: behind the other
  // screens' see-through backdrops it would peek out between their cards.
  engine::GameObject* demoStand = nullptr;

  std::string rateUsAddress{kRateUsAddress};
  std::string moreAppsAddress{kMoreAppsAddress};

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void UpdateStats();
  void UpdateTotalCoins();
  void ShowExitPanel();
  void GameExit();
  void GameStart();
  void RateUs();
  void MoreApps();
  // Shows the display model of the saved character and hides the others.
  void ShowDemoPlayer();

  LD_NAMED_METHODS(LD_NAMED(UserInterface_Manager, UpdateStats),
                   LD_NAMED(UserInterface_Manager, UpdateTotalCoins),
                   LD_NAMED(UserInterface_Manager, ShowExitPanel),
                   LD_NAMED(UserInterface_Manager, GameExit),
                   LD_NAMED(UserInterface_Manager, GameStart),
                   LD_NAMED(UserInterface_Manager, RateUs),
                   LD_NAMED(UserInterface_Manager, MoreApps))

 private:
  bool MainMenuShown() const;
  bool duplicate_ = false;
  bool mainWasShown_ = false;
};

}  // namespace ld
