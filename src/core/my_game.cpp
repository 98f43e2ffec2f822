/*
 * Copies the static best score into the preferences as an integer.
 */
#include "core/my_game.h"

#include "platform/prefs/player_prefs.h"

namespace ld {

void MyGame::SaveGameSettings() {
  prefs::PlayerPrefs::SetInt("Best Score", bestScore);
}

}  // namespace ld
