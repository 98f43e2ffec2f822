// The table of texts: every text in both languages, the written ones as they always were, and the
// saved language choosing between them.
#include <gtest/gtest.h>

#include <string>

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

TEST(GameTexts, EveryTextHasBothLanguagesAndTheEnglishIsEnglish) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    const std::string_view written = Texts::In(id, Texts::kWritten);
    const std::string_view english = Texts::In(id, Texts::kEnglish);
    EXPECT_FALSE(written.empty()) << i;
    EXPECT_FALSE(english.empty()) << i;
    EXPECT_FALSE(HasIdeograph(english)) << english;
    // A number goes into both languages or neither.
    EXPECT_EQ(written.find("{}") != std::string_view::npos,
              english.find("{}") != std::string_view::npos)
        << written;
  }
}

TEST(GameTexts, TheWrittenTextsAreTheGamesTextsAsTheyWere) {
  // Pinned: the default language must show exactly what the game always showed.
  const struct {
    TextId id;
    std::string_view text;
  } pinned[] = {
      {TextId::Start, "开始"},
      {TextId::MusicOn, "音乐 开"},
      {TextId::MusicOff, "音乐 关"},
      {TextId::SettingOn, "ON"},
      {TextId::SettingOff, "OFF"},
      {TextId::Settings, "SETTINGS"},
      {TextId::Upgrades, "UPGRADES"},
      {TextId::Characters, "CHARACTERS"},
      {TextId::Missions, "MISSIONS"},
      {TextId::Leaderboard, "LEADERBOARD"},
      {TextId::RateUs, "RATE US"},
      {TextId::MoreGames, "MORE GAMES"},
      {TextId::Back, "BACK"},
      {TextId::Music, "MUSIC"},
      {TextId::MusicVolume, "MUSIC VOLUME"},
      {TextId::EffectsVolume, "EFFECTS VOLUME"},
      {TextId::HudScore, "SCORE"},
      {TextId::HudTotal, "TOTAL"},
      {TextId::TapToStart, "TAP TO START"},
      {TextId::TapHint, "swipe to change lanes, jump and roll"},
      {TextId::GetReady, "GET READY"},
      {TextId::GameOver, "GAME OVER"},
      {TextId::FinalScore, "FINAL SCORE"},
      {TextId::Coins, "COINS"},
      {TextId::Gems, "GEMS"},
      {TextId::DoubleGems, "DOUBLE GEMS"},
      {TextId::DoubleGemsHint, "watch a short ad"},
      {TextId::Restart, "RESTART"},
      {TextId::MainMenu, "MAIN MENU"},
      {TextId::DailyWordTitle, "DAILY WORD  +500"},
      {TextId::WordComplete, "WORD COMPLETE!"},
      {TextId::NextWordIn, "NEXT WORD IN"},
      {TextId::MusicOnToggled, "MUSIC ON"},
      {TextId::MusicOffToggled, "MUSIC OFF"},
      {TextId::PopupScore, "Score\n"},
      {TextId::SaveRetrying, "Progress cannot be saved right now; retrying"},
  };
  for (const auto& p : pinned) EXPECT_EQ(Texts::In(p.id, Texts::kWritten), p.text);
  // The texts with a number, filled as the game fills them.
  const struct {
    TextId id;
    const char* number;
    std::string_view text;
  } filled[] = {
      {TextId::ObjectiveCoins, "100", "单次跑酷收集 100 金币"},
      {TextId::ObjectiveGems, "100", "单次跑酷收集 100 宝石"},
      {TextId::ObjectiveMeters, "500", "单次跑酷距离达到 500 米"},
      {TextId::ObjectiveScore, "1000", "单次跑酷成绩达到 1000 分数"},
      {TextId::ObjectiveMagnets, "2", "单次跑酷捡起 2 次磁铁道具"},
      {TextId::ObjectiveFlights, "2", "单次跑酷捡起 2 次飞行道具"},
      {TextId::ObjectiveBoosters, "2", "单次跑酷捡起 2 次分数加速器"},
      {TextId::MissionCoins, "0200", "Collect 0200 Coins"},
      {TextId::MissionRolls, "10", "Slide 10 Times"},
      {TextId::MissionJetPacks, "2", "Pick Up 2 JetPack Magnets"},
  };
  for (const auto& f : filled) EXPECT_EQ(Texts::FormatIn(f.id, Texts::kWritten, f.number), f.text);
  // And the Chinese ones have English of their own.
  EXPECT_EQ(Texts::In(TextId::Start, Texts::kEnglish), "START");
  EXPECT_EQ(Texts::In(TextId::MusicOn, Texts::kEnglish), "MUSIC ON");
}

TEST(GameTexts, TheDefaultIsTheWrittenTextAndTheSavedLanguageChooses) {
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
