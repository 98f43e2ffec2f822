/*
 * Takes the run through Start, Playing and GameOver, held in MyGame::gameState. Start reads the
 * power-up durations and derives the coin count from one of them; StartGame and GameIsOver each
 * ignore a repeated call. The end comes in two steps: GameIsOver stops the music and saves at
 * once, and calls delayed by a second open the summary and hide the runner.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "audio/sound_fx_manager.h"
#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "core/saturating.h"
#include "core/selected_character.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "progress/data_manager.h"
#include "store/store_managers.h"

namespace ld {

namespace {

void SetEntryActive(const std::vector<engine::GameObject*>& entries, bool active) {
  // An empty list has no slot to pick, so it is left before the index is worked out. A null entry
  // at the chosen slot is skipped.
  if (entries.empty()) return;
  if (engine::GameObject* entry = entries[SelectedCharacterSlot(entries.size())])
    entry->SetActive(active);
}

}  // namespace

// The two limits fall on different sides: 12 already gives 250, 17 still gives 250, and only a
// duration above 17 gives 400.
std::int32_t GameManager::UpperCoinsFor(float jetPackPowerDuration) {
  if (jetPackPowerDuration < 12.0f) return 100;
  if (jetPackPowerDuration <= 17.0f) return 250;
  return 400;
}

void GameManager::Awake() {
  instance = this;
  SetEntryActive(_SantaGirl, true);
  SetEntryActive(_GameOverCharacters, true);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  MyGame::gameState = MyGame::GameState::Start;
  // A store that has never met the upgrade screen (a run started straight from the command line)
  // plays level 0, as a run started from the menu would.
  const float base = _StoreManagers::kBaseDuration;
  MagnetpowerDuration = prefs::PlayerPrefs::GetFloat("MagnetTime", base);
  JetPackPowerDuration = prefs::PlayerPrefs::GetFloat("Booster", base);
  MultiplierDuration = prefs::PlayerPrefs::GetFloat("DoubleCoins", base);
  if (DataManager* saved = DataManager::data)
    saved->SetGamesPlayed(SaturatingAdd(saved->GamesPlayed(), 1));
  else
    engine::LogError("GameManager", "no DataManager in the scene; the game is not counted");
  // Needs the JetPackPowerDuration read above; before that read it would be worked out from 0 and
  // give 100.
  numberOfUpperCoins = UpperCoinsFor(JetPackPowerDuration);
}

void GameManager::StartGame() {
  if (MyGame::gameState == MyGame::GameState::Playing) return;
  MyGame::gameState = MyGame::GameState::Playing;
  if (GamePlayGUI::instance) GamePlayGUI::instance->OnGameStart();
}

void GameManager::GameIsOver() {
  if (MyGame::gameState == MyGame::GameState::GameOver) return;  // a run ends once
  if (SoundFxManager* sound = SoundFxManager::instance) {
    PlaySource(sound->whopSound);
    if (sound->gameMusic) sound->gameMusic->Stop();
    PlaySource(sound->gameOverSound);
  }
  MyGame::gameState = MyGame::GameState::GameOver;
  GamePlayGUI* gui = GamePlayGUI::instance;
  // Still the distance alone: the summary adds coins and gems a second later.
  if (gui) MyGame::bestScore = std::max(gui->score, MyGame::bestScore);
  MyGame::SaveGameSettings();
  if (gui) gui->Invoke("ShowGameOverPopup", 1.0f);
  // Called by name through LD_NAMED_METHODS in the header, so renaming GameOver means changing
  // this string too. The delay matches the popup's, so the runner stays visible until the summary
  // is due.
  Invoke("GameOver", 1.0f);
}

void GameManager::GameOver() {
  SetEntryActive(_SantaGirl, false);
}

}  // namespace ld
