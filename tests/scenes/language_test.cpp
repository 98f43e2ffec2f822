// The language setting over whole scenes: in English no text the player can be shown, on any
// screen of the menu or any panel of a run, is left in the written Chinese; in the default the
// written texts are the ones shown; the switch rebuilds the screen on show in the other language.
#include <gtest/gtest.h>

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

// Every text of every object, shown or not: the panels a scene builds hidden are read too.
std::vector<std::string> TextsLeftInChinese(const engine::Engine& engine) {
  std::vector<std::string> out;
  for (const engine::GameObject* o : engine.objects()) {
    if (o->destroyed()) continue;
    if (const auto* t = o->GetComponent<engine::Text>(); t && HasIdeograph(t->text))
      out.push_back(o->name + ": " + t->text);
    if (const auto* t = o->GetComponent<engine::TextMesh>(); t && HasIdeograph(t->text))
      out.push_back(o->name + ": " + t->text);
  }
  return out;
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
  EXPECT_EQ(store_.GetInt(GameSettings::kLanguage, -1), Texts::kWritten);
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

}  // namespace
}  // namespace ld
