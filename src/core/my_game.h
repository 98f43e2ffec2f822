#pragma once
// The run state and the best distance of this launch. Class-wide only: both live for the whole
// application, across scene loads.
#include <cstdint>

namespace ld {

class MyGame {
 public:
  enum class GameState : std::int32_t { None = 0, Start = 1, Playing = 2, Pause = 3, GameOver = 4 };

  // Pause is declared but never set: pausing freezes the engine's time scale instead.
  static inline GameState gameState = GameState::None;
  // Highest distance score at which a run ended since the application started (coins not included).
  static inline std::int32_t bestScore = 0;

  // Stores bestScore under "Best Score". Nothing reads that key back.
  static void SaveGameSettings();
};

}  // namespace ld
