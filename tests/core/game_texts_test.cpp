// The table of texts: each language whole, the game's own Chinese texts as they were written, the
// saved language choosing between them and a first start choosing it from the locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"

namespace ld {
namespace {

// Whether a UTF-8 text holds a CJK ideograph (U+4E00 to U+9FFF: three bytes, E4 to E9 first).
bool HasIdeograph(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xE4 && b <= 0xE9) return true;
  }
  return false;
}

// Whether a text shown in 中文 is Chinese: no Latin letters outside the names it may hold.
bool HasLatinWord(std::string_view text) {
  for (const std::string_view name : {"Lane Dash"})
    if (const auto at = text.find(name); at != std::string_view::npos) {
      std::string rest(text);
      rest.erase(at, name.size());
      return HasLatinWord(rest);
    }
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

TEST(GameTexts, EachLanguageIsWhole) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    const std::string_view chinese = Texts::In(id, Texts::kChinese);
    const std::string_view english = Texts::In(id, Texts::kEnglish);
    EXPECT_FALSE(chinese.empty()) << i;
    EXPECT_FALSE(english.empty()) << i;
    EXPECT_FALSE(HasIdeograph(english)) << english;
    // "{}" is the number's place, not a word.
    EXPECT_FALSE(HasLatinWord(Texts::Fill(chinese, "1"))) << chinese;
    // A number goes into both languages or neither.
    EXPECT_EQ(chinese.find("{}") != std::string_view::npos,
              english.find("{}") != std::string_view::npos)
        << chinese;
  }
}

TEST(GameTexts, TheGamesOwnChineseTextsStandAsWrittenAndTheEnglishIsPlain) {
  const struct {
    TextId id;
    std::string_view chinese;
    std::string_view english;
  } pinned[] = {
      {TextId::Start, "开始", "START"},
      {TextId::MusicOn, "音乐 开", "MUSIC ON"},
      {TextId::MusicOff, "音乐 关", "MUSIC OFF"},
      // The settings' music switch says what the menu's says.
      {TextId::MusicOnToggled, "音乐 开", "MUSIC ON"},
      {TextId::MusicOffToggled, "音乐 关", "MUSIC OFF"},
  };
  for (const auto& p : pinned) {
    EXPECT_EQ(Texts::In(p.id, Texts::kChinese), p.chinese);
    EXPECT_EQ(Texts::In(p.id, Texts::kEnglish), p.english);
  }
  // The texts with a number, filled as the game fills them.
  const struct {
    TextId id;
    int language;
    const char* number;
    std::string_view text;
  } filled[] = {
      {TextId::ObjectiveCoins, Texts::kChinese, "100", "单次跑酷收集 100 金币"},
      {TextId::ObjectiveGems, Texts::kChinese, "100", "单次跑酷收集 100 宝石"},
      {TextId::ObjectiveMeters, Texts::kChinese, "500", "单次跑酷距离达到 500 米"},
      {TextId::ObjectiveScore, Texts::kChinese, "1000", "单次跑酷成绩达到 1000 分数"},
      {TextId::ObjectiveMagnets, Texts::kChinese, "2", "单次跑酷捡起 2 次磁铁道具"},
      {TextId::ObjectiveFlights, Texts::kChinese, "2", "单次跑酷捡起 2 次飞行道具"},
      {TextId::ObjectiveBoosters, Texts::kChinese, "2", "单次跑酷捡起 2 次分数加速器"},
      {TextId::SamplePresses, Texts::kChinese, "3", "按下 3"},
      {TextId::MissionCoins, Texts::kEnglish, "200", "Collect 200 coins"},
      {TextId::MissionRolls, Texts::kEnglish, "10", "Roll 10 times"},
  };
  for (const auto& f : filled) EXPECT_EQ(Texts::FormatIn(f.id, f.language, f.number), f.text);
}

TEST(GameTexts, AFirstStartSpeaksTheLocalesLanguageAndAChosenOneStays) {
  const struct {
    std::vector<std::string> locales;
    std::string_view name;
  } cases[] = {
      {{"zh_CN.UTF-8"}, "中文"},
      {{"zh_TW"}, "中文"},
      {{"zh-Hant"}, "中文"},
      {{"zh"}, "中文"},
      {{"en_GB.UTF-8", "zh_CN"}, "English"},
      {{"C.UTF-8", "", "POSIX", "zh_CN"}, "中文"},  // the first that names a language
      {{"zu_ZA"}, "English"},                       // zu is not zh
      {{"de_DE"}, "English"},
      {{}, "English"},
  };
  for (const auto& c : cases) {
    prefs::MemoryStore store;
    prefs::PlayerPrefs::SetStore(&store);
    GameSettings::ChooseLanguageOnFirstStart(c.locales);
    EXPECT_EQ(Texts::Get(TextId::LanguageName), c.name) << testing::PrintToString(c.locales);
    // The next start, in another locale, keeps what was chosen.
    GameSettings::SetLanguage(1 - GameSettings::language());
    const int chosen = GameSettings::language();
    GameSettings::ChooseLanguageOnFirstStart({"zh_CN"});
    GameSettings::ChooseLanguageOnFirstStart({"en_US"});
    EXPECT_EQ(GameSettings::language(), chosen);
    prefs::PlayerPrefs::SetStore(nullptr);
  }
}

TEST(GameTexts, TheDefaultIsChineseAndTheSavedLanguageChooses) {
  prefs::MemoryStore store;
  prefs::PlayerPrefs::SetStore(&store);
  EXPECT_EQ(Texts::Get(TextId::LanguageName), "中文");
  const struct {
    int stored;
    std::string_view name;
  } cases[] = {{1, "English"}, {0, "中文"}, {5, "中文"}, {-1, "中文"}};
  for (const auto& c : cases) {
    store.SetInt(GameSettings::kLanguage, c.stored);
    EXPECT_EQ(Texts::Get(TextId::LanguageName), c.name) << c.stored;
  }
  prefs::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace ld
