/*
 * Keeps the run's score, coins and gems, mirrors them in the HUD and settles them at the end of
 * the run. Update derives the score from the runner's position, while the pickup handlers raise
 * the counters and report to RunObjectives. ShowGameOverPopup calls ShowScore, which adds the
 * pickup points, writes the saved totals and only then opens the gem doubling offer. DoubelGem
 * asks for the advert and DoubelGemCall_Back pays out, both behind CanDoubleGems.
 */
#include "core/game_play_gui.h"

#include <charconv>
#include <string>

#include "audio/sound_fx_manager.h"
#include "core/game_texts.h"
#include "core/run_objectives.h"
#include "core/saturating.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "progress/data_manager.h"
#include "services/advertising_system.h"

namespace ld {

namespace {

// Plain decimal, no grouping; short numbers stay in the string's own buffer (no allocation).
void Show(engine::Text* text, std::int32_t value) {
  if (!text) return;
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits and its
  // error code needs no check.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text->text.assign(buffer, result.ptr);
}

// The saved data; scenes always carry a DataManager, so a missing one is logged and writes dropped.
DataManager* Saved() {
  if (!DataManager::data) engine::LogError("GamePlayGUI", "no DataManager in the scene");
  return DataManager::data;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void GamePlayGUI::Awake() {
  instance = this;
}

void GamePlayGUI::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a newer GamePlayGUI that has already
  // run Awake keeps its place.
  if (instance == this) instance = nullptr;
}

void GamePlayGUI::Start() {
  TotalCoins = Saved() ? Saved()->TotalCoins() : 0;
  Show(scoreText, 0);
  Show(coinText, 0);
  Show(gemText, 0);
  SetActive(hudPanel, false);
  RunObjectives::Reload();
}

void GamePlayGUI::Update() {
  // In every state: before the first press the runner stands behind the start line (score 0).
  float z = PlayerScript::instance ? PlayerScript::instance->transform().position().z : 0.0f;
  // The start line is at z 2 and the cast drops the fraction: z 13.7 gives 11, and z 0 gives -2,
  // which is raised to 0.
  std::int32_t distance = static_cast<std::int32_t>(z - 2.0f);
  if (distance < 0) distance = 0;
  score = distance;
  // shownScore_ starts at -1, which no clamped distance can equal, so the first frame always
  // writes the text.
  if (score != shownScore_) {
    Show(scoreText, score);
    shownScore_ = score;
  }
  RunObjectives::Report(Saturate(score - PickupPoints()), "Meters");
}

void GamePlayGUI::OnGameStart() {
  SetActive(Loading, false);
  SetActive(tapToStart, false);
  if (scoreText) SetActive(&scoreText->gameObject(), true);
  SetActive(hudPanel, true);
}

void GamePlayGUI::OnCoinCollected() {
  const bool doubled =
      PlayerPowerManager::instance && PlayerPowerManager::instance->isScoreMultiplierEnabled;
  coinsCollected = SaturatingAdd(coinsCollected, doubled ? 2 : 1);
  Show(coinText, coinsCollected);
  if (RunObjectives::IsCurrent("Coins")) RunObjectives::Report(coinsCollected, "Coins");
}

void GamePlayGUI::OnGemCollected() {
  gemsCollected = SaturatingAdd(gemsCollected, 1);
  Show(gemText, gemsCollected);
  if (RunObjectives::IsCurrent("Gems")) RunObjectives::Report(gemsCollected, "Gems");
}

void GamePlayGUI::AdGemFunc() {
  gemsCollected = SaturatingAdd(gemsCollected, 300);
  Show(gemText, gemsCollected);
  if (RunObjectives::IsCurrent("Gems")) RunObjectives::Report(gemsCollected, "Gems");
}

void GamePlayGUI::ShowPowerUpBar(float value) {
  if (!FillBar) return;
  // A fill of 0.01 or less counts as empty and hides the bar without draining it further. An empty
  // bar therefore stays hidden until RefillPowerUpBar sets it to 1.
  if (FillBar->fillAmount() <= 0.01f) {
    SetActive(powerUp, false);
    return;
  }
  SetActive(powerUp, true);
  FillBar->SetFillAmount(FillBar->fillAmount() - value);
}

void GamePlayGUI::RefillPowerUpBar() {
  if (!FillBar) return;
  FillBar->SetFillAmount(1.0f);
  SetActive(powerUp, true);
}

void GamePlayGUI::ShowPowerUpKind(PowerUpKind kind) {
  const auto k = static_cast<std::size_t>(kind);
  // Exactly one icon is on for a kind within the list. A kind beyond the list turns them all off
  // and leaves the name as it was.
  for (std::size_t i = 0; i < powerUpIcons.size(); ++i) SetActive(powerUpIcons[i], i == k);
  if (powerUpName && k < powerUpNames.size() && powerUpName->text != powerUpNames[k])
    powerUpName->text = powerUpNames[k];
}

void GamePlayGUI::Show2xPower(bool value) {
  SetActive(Power_2x, value);
}

void GamePlayGUI::ShowGameOverPopup() {
  ShowScore();
  AdvertisingSystem::ADShowNative();
  SetActive(hudPanel, false);
  if (SoundFxManager::instance) PlaySource(SoundFxManager::instance->gameOverMenuSound);
  if (gameOverScreenPrefab)
    engine::Tween::ScaleTo(*gameOverScreenPrefab, {1.0f, 1.0f, 1.0f}, 0.5f, engine::Ease::OutBack);
}

// Turns the distance into the final score, so it has to run before CheckBestScore compares it:
// distance 500 with 12 coins and 3 gems gives 500 + 10 * 15 = 650. Call it once per run, since
// each call adds the pickup points and the saved totals again.
void GamePlayGUI::ShowScore() {
  score = Saturate(score + PickupPoints());
  RunObjectives::Report(score, "Score");
  CheckBestCoins();
  CheckBestScore();
  Show(_Current_Coins_Text, coinsCollected);
  Show(_Current_Score_Text, score);
  TotalCoins = SaturatingAdd(TotalCoins, coinsCollected);
  Show(_Total_Coins_Text, TotalCoins);
  Show(gemTextGO, gemsCollected);
  DataManager* saved = Saved();
  // Without a DataManager the run's own numbers are still on the panel, but summaryShown_ stays
  // false, so CanDoubleGems refuses the offer.
  if (!saved) return;
  saved->SetTotalCoins(TotalCoins);
  saved->SetTotalScore(SaturatingAdd(saved->TotalScore(), score));
  saved->SetLifeTimeCoins(SaturatingAdd(saved->LifeTimeCoins(), coinsCollected));
  saved->SetTotalDiamondsPick(SaturatingAdd(saved->TotalDiamondsPick(), gemsCollected));
  Show(gemTextTotal, saved->TotalDiamondsPick());
  summaryShown_ = true;
  ShowDoubleGemsOffer();
}

void GamePlayGUI::ShowDoubleGemsOffer() {
  if (!doubleGemsButton) return;
  // A run with no gems has nothing to double: the button is not offered at all, and the panel
  // closes up where it was.
  const bool offered = gemsDoubled_ || gemsCollected > 0;
  SetActive(&doubleGemsButton->gameObject(), offered);
  // The flag makes the shift happen once, because the layout values are changed in place. With a
  // row of 80, the card's sizeDelta.y goes from 600 to 520 and an item at y -200 moves to -120.
  if (!offered && !doubleGemsGapClosed_) {
    doubleGemsGapClosed_ = true;
    if (resultsCard) resultsCard->sizeDelta.y -= doubleGemsRow;
    for (engine::RectTransform* rect : belowDoubleGems)
      if (rect) rect->anchoredPosition.y += doubleGemsRow;
  }
  // Only a host that shows a real advert says so.
  SetActive(doubleGemsHint, !gemsDoubled_ && AdvertisingSystem::ShowsAdverts());
  if (!gemsDoubled_) return;
  doubleGemsButton->interactable = false;
  if (auto* face = doubleGemsButton->gameObject().GetComponent<engine::Image>())
    face->color = glm::vec4(0.45f, 0.38f, 0.5f, 1.0f);
  if (doubleGemsLabel) doubleGemsLabel->text = Texts::String(TextId::GemsDoubled);
  SetActive(doubleGemsHint, false);
}

void GamePlayGUI::CheckBestCoins() {
  DataManager* saved = Saved();
  if (saved && saved->HighestCoins() < coinsCollected) saved->SetHighestCoins(coinsCollected);
}

void GamePlayGUI::CheckBestScore() {
  DataManager* saved = Saved();
  if (saved && saved->BestScore() < score) saved->SetBestScore(score);
}

void GamePlayGUI::DoubelGem() {
  if (!CanDoubleGems()) return;  // no advert is asked for an offer that does not stand
  AdvertisingSystem::ADShowAward("Double");
}

void GamePlayGUI::DoubelGemCall_Back() {
  if (!CanDoubleGems()) {
    // A reply repeated by the host (or one for no offer) must not double the gems again.
    engine::Log("GamePlayGUI", "gem doubling reply ignored: the offer does not stand");
    return;
  }
  // Set before anything is paid, so a further reply fails CanDoubleGems at the top.
  gemsDoubled_ = true;
  ShowDoubleGemsOffer();
  gemsCollected = SaturatingAdd(gemsCollected, gemsCollected);
  Show(gemTextGO, gemsCollected);
  DataManager* saved = Saved();
  if (!saved) return;
  // ShowScore has already saved the gems picked up in the run, so only the added half goes in: 7
  // gems become 14 and 14 / 2 = 7 is added to the total.
  saved->SetTotalDiamondsPick(SaturatingAdd(saved->TotalDiamondsPick(), gemsCollected / 2));
  Show(gemTextTotal, saved->TotalDiamondsPick());
}

void GamePlayGUI::RestartButtonClicked() {
  engine::Log("GamePlayGUI", "Restart");
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void GamePlayGUI::MainMenuButtonClicked() {
  engine::SceneManager::LoadScene("Main Menu");
}

}  // namespace ld
