/*
 * Keeps the player's settings in PlayerPrefs with no copy in memory, so a change shows at the next
 * read.
 */
#include "core/game_settings.h"

#include "platform/prefs/player_prefs.h"

namespace ld {

bool GameSettings::IsOn(std::string_view key) {
  return prefs::PlayerPrefs::GetInt(key, 0) == 1;
}

void GameSettings::Set(std::string_view key, bool on) {
  prefs::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

int GameSettings::language() {
  const int v = prefs::PlayerPrefs::GetInt(kLanguage, 0);
  return v >= 0 && v < kLanguages ? v : 0;
}

// A language out of range is saved as 0, not refused.
void GameSettings::SetLanguage(int language) {
  prefs::PlayerPrefs::SetInt(kLanguage, language >= 0 && language < kLanguages ? language : 0);
}

}  // namespace ld
