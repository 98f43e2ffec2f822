#pragma once
// The run's heads-up display and score keeper: distance score, coins and gems of the run, the
// power-up bar and 2x badge, and the game-over summary that writes the run into the saved totals.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class GamePlayGUI : public engine::Component {
 public:
  static inline GamePlayGUI* instance = nullptr;

  std::int32_t score = 0;
  std::int32_t coinsCollected = 0;
  std::int32_t gemsCollected = 0;
  std::int32_t TotalCoins = 0;

  // Scene references.
  engine::GameObject* gameOverScreenPrefab = nullptr;
  engine::GameObject* hudPanel = nullptr;
  engine::GameObject* Loading = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* gemText = nullptr;
  engine::Text* gemTextTotal = nullptr;
  engine::Text* gemTextGO = nullptr;
  engine::GameObject* tapToStart = nullptr;
  engine::Text* _Total_Coins_Text = nullptr;
  engine::Text* _Current_Coins_Text = nullptr;
  engine::Text* _Current_Score_Text = nullptr;
  engine::Image* FillBar = nullptr;
  engine::GameObject* powerUp = nullptr;
  engine::GameObject* Power_2x = nullptr;
  // Which power-up the bar drains for: its sign (one object per kind, shown alone) and its name.
  enum class PowerUpKind { Magnet, Flight, Multiplier };
  std::vector<engine::GameObject*> powerUpIcons;  // by PowerUpKind
  std::vector<std::string> powerUpNames;          // by PowerUpKind
  engine::Text* powerUpName = nullptr;
  // The game-over panel's double-gems button, its label and its "watch an ad" hint.
  engine::Button* doubleGemsButton = nullptr;
  engine::Text* doubleGemsLabel = nullptr;
  engine::GameObject* doubleGemsHint = nullptr;
  // Closing the gap of a double-gems button not offered: the results card shrinks by the button's
  // row and what is below it in the card moves up as much.
  engine::RectTransform* resultsCard = nullptr;
  std::vector<engine::RectTransform*> belowDoubleGems;
  float doubleGemsRow = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnGameStart();
  void OnCoinCollected();
  void OnGemCollected();
  void ShowPowerUpBar(float value);
  void Show2xPower(bool value);
  void ShowPowerUpKind(PowerUpKind kind);
  // Fills the power-up bar again and shows it: a power-up has started.
  void RefillPowerUpBar();
  void ShowGameOverPopup();
  void DoubelGem();
  void DoubelGemCall_Back();
  void AdGemFunc();
  void RestartButtonClicked();
  void MainMenuButtonClicked();
  void ShowScore();
  void CheckBestCoins();
  void CheckBestScore();
  // The run's gems may be doubled once, after the summary, and only when there are some.
  bool CanDoubleGems() const { return summaryShown_ && !gemsDoubled_ && gemsCollected > 0; }
  // The game-over summary has run: `score` is the run's final score.
  bool summaryShown() const { return summaryShown_; }

  LD_NAMED_METHODS(LD_NAMED(GamePlayGUI, ShowGameOverPopup), LD_NAMED(GamePlayGUI, DoubelGem),
                   LD_NAMED(GamePlayGUI, DoubelGemCall_Back), LD_NAMED(GamePlayGUI, AdGemFunc),
                   LD_NAMED(GamePlayGUI, RestartButtonClicked),
                   LD_NAMED(GamePlayGUI, MainMenuButtonClicked), LD_NAMED(GamePlayGUI, OnGameStart))

 private:
  // 10 points for every coin and gem of the run, in a wide type (the gem count may be huge).
  std::int64_t PickupPoints() const {
    return 10 * (static_cast<std::int64_t>(coinsCollected) + gemsCollected);
  }

  // Shows on the double-gems button whether the offer stands.
  void ShowDoubleGemsOffer();

  std::int32_t shownScore_ = -1;
  bool summaryShown_ = false;
  bool gemsDoubled_ = false;
  bool doubleGemsGapClosed_ = false;  // last value written to scoreText, to skip unchanged frames
};

}  // namespace ld
