#include "core/user_interface_manager.h"

#include <string>

#include "core/selected_character.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/analytics_service.h"
#include "progress/data_manager.h"
#include "services/game_center_screens.h"
#include "services/google_game_center.h"

namespace ld {
namespace {

constexpr std::string_view kModule = "UserInterface_Manager";
constexpr float kExitPanelDelay = 0.75f;

void Write(engine::Text* text, std::int32_t value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

void UserInterface_Manager::Start() {
  if (Instance != nullptr && Instance != this) {
    // One manager drives the menu: a second one would show the exit panel twice and hand the
    // score over twice, so it removes itself and does nothing else.
    engine::LogWarning(kModule, "a second main menu manager removes itself");
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  ShowDemoPlayer();
  engine::Time::SetTimeScale(1.0f);
  if (screens)
    screens->Show(screens->first());
  else if (MainMenu)
    MainMenu->SetActive(true);
  mainWasShown_ = MainMenuShown();
  UpdateStats();
  if (GoogleGameCenter* front = GoogleGameCenter::Instance())
    front->OnGPSSubmitScoreClicked();
  else
    engine::LogWarning(kModule, "no games service front in the scene; no score handed over");
}

void UserInterface_Manager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool UserInterface_Manager::MainMenuShown() const {
  // A question asked over the main panel (the games service's sign-in) has the back key first.
  return MainMenu && MainMenu->activeInHierarchy() && !GameCenterScreens::promptShowing();
}

void UserInterface_Manager::Update() {
  if (duplicate_) return;
  if (engine::Input::GetBackKeyDown() && MainMenuShown()) {
    // Recorded on the press, whether or not the player then quits.
    services::RecordDesignEvent("Game Exit ");
    Invoke("ShowExitPanel", kExitPanelDelay);
  }
}

void UserInterface_Manager::LateUpdate() {
  if (duplicate_) return;
  // Back on the main panel from the character screen: the choice made there is the one on show.
  const bool shown = MainMenuShown();
  if (shown && !mainWasShown_) ShowDemoPlayer();
  mainWasShown_ = shown;
  const bool panelUp = MainMenu && MainMenu->activeInHierarchy();
  if (demoStand && demoStand->activeSelf() != panelUp) demoStand->SetActive(panelUp);
}

void UserInterface_Manager::UpdateStats() {
  const DataManager* saved = DataManager::data;
  if (!saved) {
    engine::LogError(kModule, "no DataManager in the scene; the totals are not shown");
    return;
  }
  const std::int32_t coins = saved->TotalCoins();
  Write(totalCoins_CS, coins);
  Write(Total_CoinsStore, coins);
  Write(Total_Coins_Upgrades, coins);
  Write(mainMenuCoins, coins);
  const std::int32_t gems = saved->TotalDiamondsPick();
  Write(TotalDiamonds_Upgrades, gems);
  Write(TotalDiamonds_Store, gems);
  Write(TotalDiamonds_CS, gems);
  Write(mainMenuDiamonds, gems);
}

void UserInterface_Manager::UpdateTotalCoins() {
  UpdateStats();
}

void UserInterface_Manager::ShowExitPanel() {
  if (screens) {
    screens->Show(MenuScreen::Exit);
    return;
  }
  if (MainMenu) MainMenu->SetActive(false);
  if (ExitMenu) ExitMenu->SetActive(true);
}

void UserInterface_Manager::GameExit() {
  engine::Application::Quit();
}

void UserInterface_Manager::GameStart() {
  services::RecordDesignEvent("Game Start ");
  engine::SceneManager::LoadScene(1);
}

void UserInterface_Manager::RateUs() {
  engine::Application::OpenURL(rateUsAddress);
}

void UserInterface_Manager::MoreApps() {
  engine::Application::OpenURL(moreAppsAddress);
}

void UserInterface_Manager::ShowDemoPlayer() {
  if (DemoPlayer.empty()) return;
  const std::size_t shown = SelectedCharacterSlot(DemoPlayer.size());
  for (std::size_t i = 0; i < DemoPlayer.size(); ++i)
    if (DemoPlayer[i]) DemoPlayer[i]->SetActive(i == shown);
}

}  // namespace ld
