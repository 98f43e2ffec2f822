/*
 * Reads the HUD singleton and the static game state at the moment of the call, so the scene must
 * still be loaded for the line to describe its run.
 */
#include "app/run_summary.h"

#include <cstdint>

#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "core/saturating.h"

namespace ld::app {

namespace {

const char* StateName(MyGame::GameState state) {
  switch (state) {
    case MyGame::GameState::None:
      return "None";
    case MyGame::GameState::Start:
      return "Start";
    case MyGame::GameState::Playing:
      return "Playing";
    case MyGame::GameState::Pause:
      return "Pause";
    case MyGame::GameState::GameOver:
      return "GameOver";
  }
  // Reached only by a value that matches no case; without a default label, compilers can warn
  // about a state added later.
  return "?";
}

}  // namespace

std::string RunSummaryLine(int frames) {
  std::string line = "lanedash: " + std::to_string(frames) + " frames";
  const GamePlayGUI* gui = GamePlayGUI::instance;
  if (!gui) return line + ", no run in this scene";
  // Between frames the HUD's score is the distance; the final score adds 10 for every pickup, as
  // the game-over summary does.
  const std::int32_t distance = gui->score;
  // The cast makes the sums 64-bit, so large counts cannot overflow before Saturate: distance 120
  // with 3 coins and 2 gems gives 120 + 10 * 5 = 170.
  const std::int64_t pickups = static_cast<std::int64_t>(gui->coinsCollected) + gui->gemsCollected;
  const std::int32_t score = Saturate(distance + 10 * pickups);
  return line + ", run " + StateName(MyGame::gameState) + ", distance " + std::to_string(distance) +
         ", score " + std::to_string(score) + ", coins " + std::to_string(gui->coinsCollected) +
         ", gems " + std::to_string(gui->gemsCollected);
}

}  // namespace ld::app
