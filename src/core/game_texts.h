#pragma once
// Every text the player reads, in one table with a column per language: the first column is the
// game's texts as they were written (中文 where the game speaks it, the default), the second is
// English. Scenes and components ask for a text by its id and get it in the saved language
// (GameSettings "Language").
#include <string>
#include <string_view>

namespace ld {

// X(id, written, english)
#define LD_GAME_TEXTS(X)                                                                         \
  X(SettingOn, "ON", "ON")                                                                       \
  X(SettingOff, "OFF", "OFF")                                                                    \
  X(LanguageName, "中文", "English")                                                             \
  X(SettingFullscreen, "FULLSCREEN", "FULLSCREEN")                                               \
  X(SettingRisingPace, "RISING PACE", "RISING PACE")                                             \
  X(SettingReducedMotion, "REDUCED MOTION", "REDUCED MOTION")                                    \
  X(SettingColourSafe, "COLOUR-SAFE", "COLOUR-SAFE")                                             \
  X(SettingLargeText, "LARGER TEXT", "LARGER TEXT")                                              \
  X(SettingLanguage, "LANGUAGE", "LANGUAGE")                                                     \
  X(WatchLastRun, "WATCH LAST RUN", "WATCH LAST RUN")                                            \
  X(ReplayMark, "● REPLAY", "● REPLAY")                                                          \
  X(ReplaySkipHint, "tap to skip", "tap to skip")                                                \
  X(HudScore, "SCORE", "SCORE")                                                                  \
  X(HudTotal, "TOTAL", "TOTAL")                                                                  \
  X(TapToStart, "TAP TO START", "TAP TO START")                                                  \
  X(TapHint, "swipe to change lanes, jump and roll", "swipe to change lanes, jump and roll")     \
  X(GetReady, "GET READY", "GET READY")                                                          \
  X(GameOver, "GAME OVER", "GAME OVER")                                                          \
  X(FinalScore, "FINAL SCORE", "FINAL SCORE")                                                    \
  X(Coins, "COINS", "COINS")                                                                     \
  X(Gems, "GEMS", "GEMS")                                                                        \
  X(DoubleGems, "DOUBLE GEMS", "DOUBLE GEMS")                                                    \
  X(DoubleGemsHint, "watch a short ad", "watch a short ad")                                      \
  X(Restart, "RESTART", "RESTART")                                                               \
  X(MainMenu, "MAIN MENU", "MAIN MENU")                                                          \
  X(Settings, "SETTINGS", "SETTINGS")                                                            \
  X(Start, "开始", "START")                                                                      \
  X(Upgrades, "UPGRADES", "UPGRADES")                                                            \
  X(Characters, "CHARACTERS", "CHARACTERS")                                                      \
  X(Missions, "MISSIONS", "MISSIONS")                                                            \
  X(Leaderboard, "LEADERBOARD", "LEADERBOARD")                                                   \
  X(RateUs, "RATE US", "RATE US")                                                                \
  X(MoreGames, "MORE GAMES", "MORE GAMES")                                                       \
  X(Back, "BACK", "BACK")                                                                        \
  X(Music, "MUSIC", "MUSIC")                                                                     \
  X(MusicVolume, "MUSIC VOLUME", "MUSIC VOLUME")                                                 \
  X(EffectsVolume, "EFFECTS VOLUME", "EFFECTS VOLUME")                                           \
  X(MusicOn, "音乐 开", "MUSIC ON")                                                              \
  X(MusicOff, "音乐 关", "MUSIC OFF")                                                            \
  X(DailyWordTitle, "DAILY WORD  +500", "DAILY WORD  +500")                                      \
  X(WordComplete, "WORD COMPLETE!", "WORD COMPLETE!")                                            \
  X(NextWordIn, "NEXT WORD IN", "NEXT WORD IN")                                                  \
  X(GemShop, "GEM SHOP", "GEM SHOP")                                                             \
  X(ShopNeedMoreGems, "NOT ENOUGH GEMS", "NOT ENOUGH GEMS")                                      \
  X(ShopHowToEarn, "Gems are earned in runs:", "Gems are earned in runs:")                       \
  X(ShopGemsOnTrack, "Pick up gems", "Pick up gems")                                             \
  X(ShopGemsOnTrackHint, "They lie along the track in every run.",                               \
    "They lie along the track in every run.")                                                    \
  X(ShopDailyWord, "Spell the daily word", "Spell the daily word")                               \
  X(ShopDailyWordHint, "Collect its letters on the track.", "Collect its letters on the track.") \
  X(ShopDoubleGems, "Double a run's gems", "Double a run's gems")                                \
  X(ShopDoubleGemsHint, "After a run, watch a short ad.", "After a run, watch a short ad.")      \
  X(ShopRunForGems, "RUN FOR GEMS", "RUN FOR GEMS")

enum class TextId {
#define LD_TEXT_ID(id, written, english) id,
  LD_GAME_TEXTS(LD_TEXT_ID)
#undef LD_TEXT_ID
      Count
};

struct Texts {
  static constexpr int kWritten = 0;  // the language of the texts as written: the default
  static constexpr int kEnglish = 1;
  // The text in the saved language.
  static std::string_view Get(TextId id);
  // The text in a given language (0 written, 1 English); an unknown language reads as 0.
  static std::string_view In(TextId id, int language);
  // Get, as a string for a text element.
  static std::string String(TextId id) { return std::string(Get(id)); }
};

}  // namespace ld
