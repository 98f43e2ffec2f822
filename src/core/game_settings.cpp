/*
 * Reads and writes the player's settings straight through PlayerPrefs with no cached copy, so a
 * change shows at the next read.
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

int GameSettings::LanguageForLocale(std::string_view locale) {
  // The third character must be a separator, so "zh-Hant" matches and "zho" does not; the size
  // test comes first to keep locale[2] in range.
  const bool zh = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                  (locale[1] == 'h' || locale[1] == 'H') &&
                  (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' ||
                   locale[2] == '@');
  return zh ? 0 : 1;
}

void GameSettings::ChooseLanguageOnFirstStart(const std::vector<std::string>& locales) {
  if (prefs::PlayerPrefs::HasKey(kLanguage)) return;
  int language = 1;
  for (const std::string& locale : locales) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
      continue;
    // The first usable name decides: "C", "en_GB", "zh_CN" gives English.
    language = LanguageForLocale(locale);
    break;
  }
  SetLanguage(language);
}

void GameSettings::SetLanguage(int language) {
  prefs::PlayerPrefs::SetInt(kLanguage, language >= 0 && language < kLanguages ? language : 0);
}

}  // namespace ld
