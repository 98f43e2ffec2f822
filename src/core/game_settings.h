#pragma once
// The player's own settings beyond the sound: each a key of the preferences store, off (0) unless
// the settings panel switched it on, so a store without them plays the game as it always was.
//
//   "RisingPace"        1: the run speeds up with distance, up to a cap (RisingPace)
//   "ReducedMotion"     1: a straight track, a camera that keeps to the middle, no flashes
//   "ColourSafePalette" 1: trains and word tiles in colours and patterns told apart without red
//                       and green
//   "LargeText"         1: the interface's texts a quarter larger
//   "Language"          0: 中文, 1: English; a first start picks it from the system's locale
//                       (ChooseLanguageOnFirstStart), and it stays as chosen after that
#include <string>
#include <string_view>
#include <vector>

namespace ld {

struct GameSettings {
  static constexpr std::string_view kRisingPace = "RisingPace";
  static constexpr std::string_view kReducedMotion = "ReducedMotion";
  static constexpr std::string_view kColourSafePalette = "ColourSafePalette";
  static constexpr std::string_view kLargeText = "LargeText";
  static constexpr std::string_view kLanguage = "Language";
  static constexpr float kLargeTextScale = 1.25f;

  // Stored values are outside input: anything but 1 reads as off, a language out of range as 0.
  static bool IsOn(std::string_view key);
  static void Set(std::string_view key, bool on);
  static bool risingPace() { return IsOn(kRisingPace); }
  static bool reducedMotion() { return IsOn(kReducedMotion); }
  static bool colourSafePalette() { return IsOn(kColourSafePalette); }
  static bool largeText() { return IsOn(kLargeText); }
  static int language();
  static void SetLanguage(int language);
  static constexpr int kLanguages = 2;
  // The language for a locale name ("zh_CN.UTF-8", "zh-Hant", "en_GB"): Chinese for zh, English
  // for anything else.
  static int LanguageForLocale(std::string_view locale);
  // On a first start (no language stored) stores the language of the first locale named, in the
  // system's order of preference; "C", "POSIX" and empty names say nothing and are passed over,
  // and with none left the game speaks English. A stored language is kept as it is.
  static void ChooseLanguageOnFirstStart(const std::vector<std::string>& locales);
};

}  // namespace ld
