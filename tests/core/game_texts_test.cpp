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
