/*
 * Holds the game's wording as one macro list and declares the lookup over it. LD_GAME_TEXTS takes
 * another macro as X and applies it to each row: here that yields the TextId names, and in
 * game_texts.cpp the table rows, so ids and rows stay in step without a second list to maintain. A
 * lookup goes from Get to In to the table, with the language read from GameSettings on the way.
 * Format and FormatIn pass the text they find through Fill to put a value in.
 */
#pragma once
// Every text the player reads, in one table with a column per language: 中文 and English, each
// whole (every entry in that language, names and numbers aside). Scenes and components ask for a
// text by its id and get it in the saved language (GameSettings "Language"). A text with a number
// in it holds "{}" where the number goes (Format). What the game's logic reads (the missions'
// checks, stored keys, events) never comes from here, so nothing depends on the shown language.
#include <string>
#include <string_view>

namespace ld {

// X(id, chinese, english)
#define LD_GAME_TEXTS(X)                                                                           \
  X(SettingOn, "开", "ON")                                                                         \
  X(SettingOff, "关", "OFF")                                                                       \
  X(LanguageName, "中文", "English")                                                               \
  X(SettingFullscreen, "全屏", "FULLSCREEN")                                                       \
  X(SettingRisingPace, "逐渐加速", "RISING PACE")                                                  \
  X(SettingReducedMotion, "减少动态", "REDUCED MOTION")                                            \
  X(SettingColourSafe, "色盲友好", "COLOUR-SAFE")                                                  \
  X(SettingLargeText, "大字体", "LARGER TEXT")                                                     \
  X(SettingLanguage, "语言", "LANGUAGE")                                                           \
  X(WatchLastRun, "观看上一局", "WATCH LAST RUN")                                                  \
  X(ReplayMark, "● 回放", "● REPLAY")                                                              \
  X(ReplaySkipHint, "点击跳过", "tap to skip")                                                     \
  X(HudScore, "分数", "SCORE")                                                                     \
  X(HudTotal, "总计", "TOTAL")                                                                     \
  X(TapToStart, "点击开始", "TAP TO START")                                                        \
  X(TapHint, "滑动屏幕换道、跳跃和翻滚", "swipe to change lanes, jump and roll")                   \
  X(HintLanes, "左右滑动换道", "Swipe left or right")                                              \
  X(HintLanesKeys, "左右滑动或按 ← → 换道", "Swipe left or right, or press ← →")                   \
  X(HintJump, "向上滑动跳起", "Swipe up to jump")                                                  \
  X(HintJumpKeys, "向上滑动或按 ↑ 跳起", "Swipe up to jump, or press ↑")                           \
  X(HintRoll, "向下滑动翻滚", "Swipe down to roll")                                                \
  X(HintRollKeys, "向下滑动或按 ↓ 翻滚", "Swipe down to roll, or press ↓")                         \
  X(GetReady, "准备", "GET READY")                                                                 \
  X(GameOver, "游戏结束", "GAME OVER")                                                             \
  X(FinalScore, "最终得分", "FINAL SCORE")                                                         \
  X(Coins, "金币", "COINS")                                                                        \
  X(Gems, "宝石", "GEMS")                                                                          \
  X(DoubleGems, "宝石翻倍", "DOUBLE GEMS")                                                         \
  X(DoubleGemsHint, "观看一段短广告", "watch a short ad")                                          \
  X(Restart, "重新开始", "RESTART")                                                                \
  X(MainMenu, "主菜单", "MAIN MENU")                                                               \
  X(Settings, "设置", "SETTINGS")                                                                  \
  X(Start, "开始", "START")                                                                        \
  X(Upgrades, "升级", "UPGRADES")                                                                  \
  X(Characters, "角色", "CHARACTERS")                                                              \
  X(Missions, "任务", "MISSIONS")                                                                  \
  X(Leaderboard, "排行榜", "LEADERBOARD")                                                          \
  X(RateUs, "评价我们", "RATE US")                                                                 \
  X(MoreGames, "更多游戏", "MORE GAMES")                                                           \
  X(Back, "返回", "BACK")                                                                          \
  X(Music, "音乐", "MUSIC")                                                                        \
  X(MusicVolume, "音乐音量", "MUSIC VOLUME")                                                       \
  X(EffectsVolume, "音效音量", "EFFECTS VOLUME")                                                   \
  X(MusicOn, "音乐 开", "MUSIC ON")                                                                \
  X(MusicOff, "音乐 关", "MUSIC OFF")                                                              \
  X(DailyWordTitle, "每日单词", "DAILY WORD")                                                      \
  X(WordComplete, "单词完成！", "WORD COMPLETE!")                                                  \
  X(NextWordIn, "下一个单词", "NEXT WORD IN")                                                      \
  X(GemShop, "宝石商店", "GEM SHOP")                                                               \
  X(ShopNeedMoreGems, "宝石不足", "NOT ENOUGH GEMS")                                               \
  X(ShopHowToEarn, "在跑酷中赚取宝石：", "Gems are earned in runs:")                               \
  X(ShopGemsOnTrack, "捡起宝石", "Pick up gems")                                                   \
  X(ShopGemsOnTrackHint, "每一局的赛道上都有宝石。", "They lie along the track in every run.")     \
  X(ShopDailyWord, "拼出每日单词", "Spell the daily word")                                         \
  X(ShopDailyWordHint, "在赛道上收集它的字母。", "Collect its letters on the track.")              \
  X(ShopDoubleGems, "一局宝石翻倍", "Double a run's gems")                                         \
  X(ShopDoubleGemsHint, "一局结束后，观看一段短广告。", "After a run, watch a short ad.")          \
  X(ShopDoubleGemsHintNoAdvert, "一局结束后，按下“宝石翻倍”。", "After a run, press DOUBLE GEMS.") \
  X(ShopRunForGems, "去跑酷赚宝石", "RUN FOR GEMS")                                                \
  X(GameTitle, "Lane Dash", "Lane Dash")                                                           \
  X(MusicOnToggled, "音乐 开", "MUSIC ON")                                                         \
  X(MusicOffToggled, "音乐 关", "MUSIC OFF")                                                       \
  X(Paused, "已暂停", "PAUSED")                                                                    \
  X(PausedHint, "跑酷在等你", "the run waits for you")                                             \
  X(Resume, "继续", "RESUME")                                                                      \
  X(GemsDoubled, "宝石已翻倍", "GEMS DOUBLED")                                                     \
  X(PopupScore, "分数\n", "Score\n")                                                               \
  X(Objectives, "目标", "OBJECTIVES")                                                              \
  X(ObjectiveCoins, "单次跑酷收集 {} 金币", "Collect {} coins in a run")                           \
  X(ObjectiveGems, "单次跑酷收集 {} 宝石", "Collect {} gems in a run")                             \
  X(ObjectiveMeters, "单次跑酷距离达到 {} 米", "Run {} m in a run")                                \
  X(ObjectiveScore, "单次跑酷成绩达到 {} 分数", "Score {} points in a run")                        \
  X(ObjectiveMagnets, "单次跑酷捡起 {} 次磁铁道具", "Take {} magnets in a run")                    \
  X(ObjectiveFlights, "单次跑酷捡起 {} 次飞行道具", "Take {} flights in a run")                    \
  X(ObjectiveBoosters, "单次跑酷捡起 {} 次分数加速器", "Take {} 2x boosters in a run")             \
  X(MissionCoins, "收集 {} 金币", "Collect {} coins")                                              \
  X(MissionScore, "获得 {} 分", "Score {} points")                                                 \
  X(MissionJumps, "跳跃 {} 次", "Jump {} times")                                                   \
  X(MissionRolls, "翻滚 {} 次", "Roll {} times")                                                   \
  X(MissionMagnets, "捡起 {} 个金币磁铁", "Take {} coin magnets")                                  \
  X(MissionJetPacks, "捡起 {} 个喷气背包", "Take {} jetpacks")                                     \
  X(MissionMultipliers, "捡起 {} 个双倍道具", "Take {} 2x boosters")                               \
  X(MissionsNow, "当前", "NOW")                                                                    \
  X(MissionsComingUp, "即将到来", "COMING UP")                                                     \
  X(SaveRetrying, "暂时无法保存进度，正在重试", "Progress cannot be saved right now; retrying")    \
  X(SaveSecondCopy, "另一个游戏正在运行：进度不会保存",                                            \
    "Another copy is running: progress is not saved")                                              \
  X(SaveNotSaving, "无法保存进度（详见日志）", "Progress cannot be saved (see the log)")           \
  X(Advert, "广告", "Advert")                                                                      \
  X(Outfits, "服装", "OUTFITS")                                                                    \
  X(SignInTitle, "登录？", "SIGN IN?")                                                             \
  X(SignInQuestion, "登录游戏服务，在排行榜上查看你的最佳成绩。",                                  \
    "Sign in to the games service to see your best runs on the leaderboard.")                      \
  X(SignIn, "登录", "SIGN IN")                                                                     \
  X(NotNow, "以后再说", "NOT NOW")                                                                 \
  X(ExitTitle, "要离开吗？", "LEAVING?")                                                           \
  X(ExitHint, "你的进度已保存。", "Your progress is saved.")                                       \
  X(Quit, "退出", "QUIT")                                                                          \
  X(PlayOn, "继续玩", "PLAY ON")                                                                   \
  X(LeaderboardDay, "日期", "DAY")                                                                 \
  X(LeaderboardEmpty, "还没有成绩。\n每次回到菜单时，你的最佳成绩会发布在这里。",                  \
    "No runs yet.\nYour best run is posted here each time you come back to the menu.")             \
  X(SignOut, "退出登录", "SIGN OUT")                                                               \
  X(WorldAllTime, "总榜", "ALL TIME")                                                              \
  X(WorldThisWeek, "本周", "THIS WEEK")                                                            \
  X(LeaderboardName, "名字", "NAME")                                                               \
  X(WorldOwnRank, "你的排名：第 {} 名", "YOUR RANK: #{}")                                          \
  X(WorldOwnBest, "最佳 {}", "BEST {}")                                                            \
  X(WorldNoRank, "完成一局即可登上世界排行榜", "Finish a run to get on the world board")           \
  X(WorldEmpty, "世界排行榜上还没有成绩。", "No runs on the world board yet.")                     \
  X(WorldOffline, "离线：这里是你自己的最佳成绩", "Offline: your own best runs")                   \
  X(WorldName, "排行榜名字", "BOARD NAME")                                                         \
  X(WorldNameChange, "修改", "CHANGE")                                                             \
  X(WorldNameDone, "完成", "DONE")                                                                 \
  X(WorldNameRule, "名字需 3 到 16 个字母、数字、空格、_ 或 -",                                    \
    "3 to 16 letters, digits, spaces, _ or -")                                                     \
  X(UpgradeMagnet, "磁铁", "MAGNET")                                                               \
  X(UpgradeMagnetHint, "把金币吸过来", "pulls the coins in")                                       \
  X(UpgradeFlights, "飞行", "FLIGHTS")                                                             \
  X(UpgradeFlightsHint, "喷气背包、爆炸棒、独角兽", "jetpack, boom stick, unicorn")                \
  X(UpgradeMultiplier, "双倍金币", "2X COINS")                                                     \
  X(PowerFlight, "飞行", "FLIGHT")                                                                 \
  X(UpgradeMultiplierHint, "每枚金币算两枚", "each coin counts twice")                             \
  X(UpgradeLevel, "等级", "LEVEL")                                                                 \
  X(UpgradeSeconds, "{} 秒", "{} s")                                                               \
  X(Buy, "购买", "BUY")                                                                            \
  X(NotEnoughCoins, "金币不足", "NOT ENOUGH COINS")                                                \
  X(NotEnoughCoinsHint, "在跑酷中收集更多金币", "collect more on your runs")                       \
  X(SampleBeep, "哔", "Beep")                                                                      \
  X(SamplePresses, "按下 {}", "Presses: {}")

// The ids are numbered in the order of the rows: SettingOn is 0, SettingOff 1, LanguageName 2. A
// new row needs no edit here, but inserting or moving one renumbers those after it, so refer to a
// text by its name and do not store the number. Two rows with the same id do not compile, and
// neither does a row called Count. Count has to stay last, because its value is used as the
// table's size and is not a text itself.
enum class TextId {
// Keeps the id of a row and drops both strings, so X(Quit, "退出", "QUIT") leaves just Quit and a
// comma. The comma after the last row is what lets Count follow the list. Commas inside a quoted
// text, as in TapHint, do not split the arguments, because a string literal is a single token to
// the preprocessor. The parameters a row passes must stay three in number here and in LD_TEXT_ROW
// in game_texts.cpp, or the expansion fails to compile.
#define LD_TEXT_ID(id, chinese, english) id,
  // The list expands here into one enumerator per row. The helper macro is undefined right after,
  // so it does not reach the files that include this header, while LD_GAME_TEXTS stays defined
  // because game_texts.cpp expands it again. When adding a row at the end of the list, give the
  // row before it a trailing backslash, since the macro ends at the first line without one. A //
  // comment between rows would swallow the rows after it, as the joined lines count as one.
  LD_GAME_TEXTS(LD_TEXT_ID)
#undef LD_TEXT_ID
      Count
};

// Groups stateless lookups in two sets: Get, String and Format use the saved language, while In
// and FormatIn use the one passed in. The preference is read at every call, so a language change
// affects the next lookup, but a string already copied into a label stays in the old language
// until it is set again. Get and In return views of string literals, which stay valid for the
// whole program; the others return strings of their own.
struct Texts {
  // These two numbers are also what the "Language" key stores, and GameSettings writes them as
  // plain 0 and 1, so the two places have to agree. A third language would need a new argument in
  // each row, a field in Row, a case in In and a higher GameSettings::kLanguages. Without the last
  // of these, SetLanguage(2) stores 0.
  static constexpr int kChinese = 0;
  // In compares with this value alone, so 0, -1 and 7 all select the Chinese column. The fallback
  // differs on a first start: when the system names no usable locale,
  // GameSettings::ChooseLanguageOnFirstStart stores 1 and the game opens in English. A stored
  // number out of range still reads as 0.
  static constexpr int kEnglish = 1;
  // The text in the saved language.
  static std::string_view Get(TextId id);
  // The text in a given language (0 中文, 1 English); an unknown language reads as 0.
  static std::string_view In(TextId id, int language);
  // Get, as a string for a text element.
  static std::string String(TextId id) { return std::string(Get(id)); }
  // The text with `value` in place of its "{}" (the text as it is when it has none).
  static std::string Format(TextId id, std::string_view value) { return Fill(Get(id), value); }
  // Works like Format but leaves the saved language out of it, so both languages can be produced
  // without touching the preference. FormatIn(TextId::WorldOwnBest, kEnglish, "120") gives "BEST
  // 120", and with kChinese it gives "最佳 120". The value comes in as text, so a number has to be
  // converted by the caller. An id outside the table gives an empty string, since In returns an
  // empty view and Fill then finds nothing to replace.
  static std::string FormatIn(TextId id, int language, std::string_view value) {
    return Fill(In(id, language), value);
  }
  // Copies the text and replaces only its first "{}", so a row should hold at most one; a second
  // would be shown to the player as it is. "Run {} m in a run" with "500" becomes "Run 500 m in a
  // run". The search is not repeated after the replacement, so a value that itself contains "{}"
  // goes in unchanged. An empty value just removes the mark. Both language columns of a row need
  // the mark, or the value is lost in one of them.
  static std::string Fill(std::string_view text, std::string_view value);
};

}  // namespace ld
