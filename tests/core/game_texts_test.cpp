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

TEST(GameTexts, EveryTextHasBothLanguages) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_FALSE(Texts::In(id, Texts::kWritten).empty()) << i;
    EXPECT_FALSE(Texts::In(id, Texts::kEnglish).empty()) << i;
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
  };
  for (const auto& p : pinned) EXPECT_EQ(Texts::In(p.id, Texts::kWritten), p.text);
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
