// The main menu as the player finds it: its music, the sound toggle and the way into a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

class MainMenu : public testing::MainMenuTest {
 protected:
  // The menu is loaded before a test body runs, so each test starts from the screen as first
  // built, with nothing pressed yet.
  MainMenu() { Open(); }

  std::string MusicLabel() {
    return engine_.Find("Music Label")->GetComponent<engine::Text>()->text;
  }
  // Destroyed objects can still be in the engine's list, so they are skipped. The list is gathered
  // afresh on each call because pressing play changes which sources exist.
  std::vector<engine::AudioSource*> Sources() {
    std::vector<engine::AudioSource*> out;
    for (engine::GameObject* o : engine_.objects())
      if (auto* s = o->GetComponent<engine::AudioSource>(); s && !o->destroyed()) out.push_back(s);
    return out;
  }
};

TEST_F(MainMenu, FreshInstallPlaysTheMenuMusicWithTheSoundOn) {
  const auto* music = engine_.Find("SoundManager")->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  for (const engine::AudioSource* source : Sources()) EXPECT_FALSE(source->mute());
  EXPECT_EQ(MusicLabel(), "音乐 开");
}

TEST_F(MainMenu, ToggleSavesSoundOffAndTheRunStartsSilent) {
  Click("Music Button");
  EXPECT_TRUE(prefs::PlayerPrefsX::GetBool("Music", false));
  for (const engine::AudioSource* source : Sources()) EXPECT_TRUE(source->mute());
  EXPECT_EQ(MusicLabel(), "音乐 关");

  Click("Play Button");
  engine_.Step(kDt);
  ASSERT_NE(engine_.Find("SoundFxManager"), nullptr) << "the play button leads into the run";
  const auto sources = Sources();
  ASSERT_FALSE(sources.empty());
  for (const engine::AudioSource* source : sources)
    EXPECT_TRUE(source->mute()) << source->gameObject().name;
}

}  // namespace
}  // namespace ld

namespace ld {
namespace {

// The store links' row reads as one: one text size for its three labels, kept under the larger
// text (which would otherwise grow the short labels and not the long one).
TEST_F(MainMenu, TheStoreLinksRowSharesOneTextSize) {
  engine_.hooks().lastRunAvailable = [] { return true; };  // so WATCH LAST RUN is on the row
  Open();
  std::vector<const engine::Text*> labels;
  for (const char* name :
       {"Rate Button Label", "More Games Button Label", "Watch Last Run Label"}) {
    const engine::GameObject* o = engine_.Find(name);
    ASSERT_NE(o, nullptr) << name;
    labels.push_back(o->GetComponent<engine::Text>());
  }
  for (const engine::Text* t : labels) {
    EXPECT_EQ(t->fontSize, labels[0]->fontSize) << t->text;
    EXPECT_FALSE(t->growsWithLargeText) << t->text;
  }
}

}  // namespace
}  // namespace ld
