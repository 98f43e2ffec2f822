// The language setting over whole scenes: in English no text the player can be shown, on any
// screen of the menu or any panel of a run, is in Chinese, and in 中文 none is in English; the
// switch rebuilds the screen on show in the other language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "core/menu_screen_switcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "support/main_menu_fixture.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

bool HasIdeograph(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xE4 && b <= 0xE9) return true;  // the first byte of U+4E00 to U+9FFF
  }
  return false;
}

// A word in Latin letters other than the names a Chinese screen may show: the game's title, the
// characters' names, the other language's own name on its switch, the "2x" and "II" marks and
// the "v" of the settings screen's version.
bool HasLatinWord(const std::string& text) {
  static const std::set<std::string> kNames = {"Lane",    "Dash", "Juno", "Moko",
                                               "English", "x",    "II",   "v"};
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word += c;
    } else if (!word.empty()) {
      if (!kNames.count(word)) return true;
      word.clear();
    }
  }
  return false;
}

// Every text of every object, shown or not, that `bad` finds: the panels a scene builds hidden
// are read too.
template <typename Bad>
std::vector<std::string> TextsThat(const engine::Engine& engine, Bad bad) {
  std::vector<std::string> out;
  for (const engine::GameObject* o : engine.objects()) {
    if (o->destroyed()) continue;
    if (const auto* t = o->GetComponent<engine::Text>(); t && bad(t->text))
      out.push_back(o->name + ": " + t->text);
    if (const auto* t = o->GetComponent<engine::TextMesh>(); t && bad(t->text))
      out.push_back(o->name + ": " + t->text);
  }
  return out;
}

std::vector<std::string> TextsLeftInChinese(const engine::Engine& engine) {
  return TextsThat(engine, [](const std::string& t) { return HasIdeograph(t); });
}

std::vector<std::string> TextsLeftInEnglish(const engine::Engine& engine) {
  return TextsThat(engine, [](const std::string& t) { return HasLatinWord(t); });
}

using Language = testing::MainMenuTest;

TEST_F(Language, InEnglishNoScreenOfTheMenuHoldsAWrittenChineseText) {
  store_.SetInt(GameSettings::kLanguage, Texts::kEnglish);
  Open();
  EXPECT_EQ(TextOf("Play Button Label"), "START");
  EXPECT_EQ(TextOf("Music Label"), "MUSIC ON");
  // Each screen once, so that what a screen writes as it shows is read too.
  for (std::size_t s = 0; s < kMenuScreenCount; ++s) {
    MenuScreenSwitcher::instance->Show(static_cast<MenuScreen>(s));
    Step();
  }
  EXPECT_EQ(TextsLeftInChinese(engine_), std::vector<std::string>{});
}

TEST_F(Language, InChineseNoScreenOfTheMenuHoldsAnEnglishWord) {
  Open();
  EXPECT_EQ(TextOf("Play Button Label"), "开始");
  for (std::size_t s = 0; s < kMenuScreenCount; ++s) {
    MenuScreenSwitcher::instance->Show(static_cast<MenuScreen>(s));
    Step();
  }
  EXPECT_EQ(TextsLeftInEnglish(engine_), std::vector<std::string>{});
}

TEST_F(Language, TheSwitchRebuildsTheScreenOnShowInTheOtherLanguageAndBack) {
  Open();
  EXPECT_EQ(TextOf("Music Label"), "音乐 开");
  EXPECT_FALSE(TextsLeftInChinese(engine_).empty()) << "the written texts, as the sweep sees them";
  Click("Settings Button");
  for (const char* name : {"English", "中文"}) {
    Click("Language Switch");
    Step();
    EXPECT_TRUE(Shown("Settings Screen")) << "the player stays where they were";
    EXPECT_EQ(TextOf("Language Switch Label"), name);
  }
  EXPECT_EQ(store_.GetInt(GameSettings::kLanguage, -1), Texts::kChinese);
  Back();
  EXPECT_EQ(TextOf("Play Button Label"), "开始");
}

TEST(LanguageInARun, InEnglishTheHudPausePanelAndGameOverPanelHoldNoWrittenChineseText) {
  testing::RunScene scene;
  scene.store().SetInt(GameSettings::kLanguage, Texts::kEnglish);
  scene.Load();
  scene.StartRun();
  scene.Run(8.0f);  // into the first train: the game-over panel and its objectives are filled
  EXPECT_EQ(TextsLeftInChinese(scene.engine()), std::vector<std::string>{});
  const engine::GameObject* line = scene.engine().Find("Objective 1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<engine::Text>()->text, "1. Collect 100 coins in a run");
}

TEST(LanguageInARun, InChineseTheHudPausePanelAndGameOverPanelHoldNoEnglishWord) {
  testing::RunScene scene;
  scene.Load();
  scene.StartRun();
  scene.Run(8.0f);
  EXPECT_EQ(TextsLeftInEnglish(scene.engine()), std::vector<std::string>{});
}

}  // namespace
}  // namespace ld
