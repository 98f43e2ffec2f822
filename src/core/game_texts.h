/*
 * Holds the game's texts as a macro list that is expanded more than once, so that ids and strings
 * cannot drift apart. The enum takes the first argument of each row, and the table behind Texts
 * takes the other two in the same order, which makes an id the index of its row. A lookup goes
 * from Get, which reads the saved language, to In, which picks the column, and for texts with a
 * number on to Fill. Adding a text therefore means adding one row here, with both columns filled.
 */
#pragma once
// Every text the player reads, in one table with a column per language: the first column is the
// game's texts as they were written (中文 where the game speaks it, the default), the second is
// English. Scenes and components ask for a text by its id and get it in the saved language
// (GameSettings "Language"). A text with a number in it holds "{}" where the number goes (Format).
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
  X(ShopRunForGems, "RUN FOR GEMS", "RUN FOR GEMS")                                              \
  X(GameTitle, "Lane Dash", "Lane Dash")                                                         \
  X(DeveloperCorner, "dev", "dev")                                                               \
  X(MusicOnToggled, "MUSIC ON", "MUSIC ON")                                                      \
  X(MusicOffToggled, "MUSIC OFF", "MUSIC OFF")                                                   \
  X(Paused, "PAUSED", "PAUSED")                                                                  \
  X(PausedHint, "the run waits for you", "the run waits for you")                                \
  X(Resume, "RESUME", "RESUME")                                                                  \
  X(GemsDoubled, "GEMS DOUBLED", "GEMS DOUBLED")                                                 \
  X(PopupScore, "Score\n", "Score\n")                                                            \
  X(Objectives, "OBJECTIVES", "OBJECTIVES")                                                      \
  X(ObjectiveCoins, "单次跑酷收集 {} 金币", "Collect {} coins in a run")                         \
  X(ObjectiveGems, "单次跑酷收集 {} 宝石", "Collect {} gems in a run")                           \
  X(ObjectiveMeters, "单次跑酷距离达到 {} 米", "Run {} m in a run")                              \
  X(ObjectiveScore, "单次跑酷成绩达到 {} 分数", "Score {} points in a run")                      \
  X(ObjectiveMagnets, "单次跑酷捡起 {} 次磁铁道具", "Take {} magnets in a run")                  \
  X(ObjectiveFlights, "单次跑酷捡起 {} 次飞行道具", "Take {} flights in a run")                  \
  X(ObjectiveBoosters, "单次跑酷捡起 {} 次分数加速器", "Take {} 2x boosters in a run")           \
  X(MissionCoins, "Collect {} Coins", "Collect {} coins")                                        \
  X(MissionScore, "Score {} Points", "Score {} points")                                          \
  X(MissionJumps, "Jump {} Times", "Jump {} times")                                              \
  X(MissionRolls, "Slide {} Times", "Roll {} times")                                             \
  X(MissionMagnets, "Pick Up {} Coin Magnets", "Take {} coin magnets")                           \
  X(MissionJetPacks, "Pick Up {} JetPack Magnets", "Take {} jetpacks")                           \
  X(MissionMultipliers, "Pick Up {} 2x Magnets", "Take {} 2x boosters")                          \
  X(MissionsNow, "NOW", "NOW")                                                                   \
  X(MissionsComingUp, "COMING UP", "COMING UP")                                                  \
  X(SaveRetrying, "Progress cannot be saved right now; retrying",                                \
    "Progress cannot be saved right now; retrying")                                              \
  X(SaveSecondCopy, "Another copy is running: progress is not saved",                            \
    "Another copy is running: progress is not saved")                                            \
  X(SaveNotSaving, "Progress cannot be saved (see the log)",                                     \
    "Progress cannot be saved (see the log)")                                                    \
  X(Advert, "Advert", "Advert")                                                                  \
  X(Outfits, "OUTFITS", "OUTFITS")                                                               \
  X(SignInTitle, "SIGN IN?", "SIGN IN?")                                                         \
  X(SignInQuestion, "Sign in to the games service to see your best runs on the leaderboard.",    \
    "Sign in to the games service to see your best runs on the leaderboard.")                    \
  X(SignIn, "SIGN IN", "SIGN IN")                                                                \
  X(NotNow, "NOT NOW", "NOT NOW")                                                                \
  X(ExitTitle, "LEAVING?", "LEAVING?")                                                           \
  X(ExitHint, "Your progress is saved.", "Your progress is saved.")                              \
  X(Quit, "QUIT", "QUIT")                                                                        \
  X(PlayOn, "PLAY ON", "PLAY ON")                                                                \
  X(LeaderboardDay, "DAY", "DAY")                                                                \
  X(LeaderboardEmpty,                                                                            \
    "No runs yet.\nYour best run is posted here each time you come back to the menu.",           \
    "No runs yet.\nYour best run is posted here each time you come back to the menu.")           \
  X(SignOut, "SIGN OUT", "SIGN OUT")                                                             \
  X(UpgradeMagnet, "MAGNET", "MAGNET")                                                           \
  X(UpgradeMagnetHint, "pulls the coins in", "pulls the coins in")                               \
  X(UpgradeFlights, "FLIGHTS", "FLIGHTS")                                                        \
  X(UpgradeFlightsHint, "all three rides", "all three rides")                                    \
  X(UpgradeMultiplier, "2X COINS", "2X COINS")                                                   \
  X(UpgradeMultiplierHint, "each coin counts twice", "each coin counts twice")                   \
  X(UpgradeLevel, "LEVEL   +5 s each", "LEVEL   +5 s each")                                      \
  X(Buy, "BUY", "BUY")                                                                           \
  X(NotEnoughCoins, "NOT ENOUGH COINS", "NOT ENOUGH COINS")                                      \
  X(NotEnoughCoinsHint, "collect more on your runs", "collect more on your runs")                \
  X(SampleBeep, "Beep", "Beep")                                                                  \
  X(SamplePresses, "按下 {}", "Presses: {}")

// Each row of LD_GAME_TEXTS becomes one enumerator, numbered from 0 without gaps: SettingOn is 0,
// SettingOff 1, LanguageName 2. Count comes last and so equals the number of rows; it sizes the
// table and is not a text. A row put in the middle shifts the ids after it, so the numbers must
// not be saved or sent anywhere. An id stands for a place in the game, not for a wording: MusicOn
// and MusicOnToggled share their English but differ as written, so they cannot be merged.
enum class TextId {
#define LD_TEXT_ID(id, written, english) id,
  LD_GAME_TEXTS(LD_TEXT_ID)
#undef LD_TEXT_ID
      Count
};

// Holds no state: Get, String and Format look up the saved language at each call, while In and
// FormatIn use the one they are given and leave the preferences alone. A label filled earlier
// keeps its old wording after a language change until it is asked for again. Get and In return
// views of string literals, which stay valid for the whole run; String, Format and Fill return
// strings of their own. A text with a number must go through Format or FormatIn, since Get would
// show the braces: ObjectiveCoins in English would read "Collect {} coins in a run".
struct Texts {
  // Equals the value GameSettings::language() falls back to when nothing usable is stored, which
  // is what makes the written column the default. In does not test for this constant: it returns
  // the written column for each number other than kEnglish, so 0, 7 and -1 give the same text. The
  // number is also what the preferences hold, so renumbering the languages would change the
  // meaning of settings already saved.
  static constexpr int kWritten = 0;  // the language of the texts as written: the default
  // The one value that selects the second column. It has to stay below GameSettings::kLanguages,
  // which is 2, or both language() and SetLanguage would turn it into 0 and English could not be
  // chosen. A further language needs more than a constant here: another argument in each row and
  // in the macros that expand them, another field in the table's Row, a branch in In, and a higher
  // kLanguages.
  static constexpr int kEnglish = 1;
  // The text in the saved language.
  static std::string_view Get(TextId id);
  // The text in a given language (0 written, 1 English); an unknown language reads as 0.
  static std::string_view In(TextId id, int language);
  // Get, as a string for a text element.
  static std::string String(TextId id) { return std::string(Get(id)); }
  // The text with `value` in place of its "{}" (the text as it is when it has none).
  static std::string Format(TextId id, std::string_view value) { return Fill(Get(id), value); }
  // Does what Format does, but for a language chosen by the caller, so the result does not depend
  // on the saved setting. MissionRolls with the value "20" shows the two steps: In gives "Slide {}
  // Times" for 0 and "Roll {} times" for 1, and Fill turns them into "Slide 20 Times" and "Roll 20
  // times". The value comes in as text, so the caller decides how a number is written. With an id
  // outside the table, In returns an empty view and the result is empty too; the value is not
  // shown alone.
  static std::string FormatIn(TextId id, int language, std::string_view value) {
    return Fill(In(id, language), value);
  }
  // Works on the text it is handed, without table or language, so it also serves texts that have
  // no id. It copies the text and replaces the first "{}" in the copy: "Presses: {}" with "3"
  // becomes "Presses: 3". A second "{}" would stay as it is, so a row can carry one value at most.
  // The value is not searched again, so braces inside it come out unchanged. Both views need to
  // live just until the call returns, because the result owns its characters.
  static std::string Fill(std::string_view text, std::string_view value);
};

}  // namespace ld
