// The main menu's sound toggle and its saved flag.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"

namespace ld {
namespace {

// The destructor's body runs before any member is destroyed, so the store is already detached when
// `engine` and then `store` go, in reverse order of declaration.
struct Menu {
  prefs::MemoryStore store;
  engine::Engine engine;
  _SoundManager* manager = nullptr;
  // Two separate blank textures: the sprite checks compare pointers, so identity alone tells on
  // from off.
  std::shared_ptr<engine::Texture> on = std::make_shared<engine::Texture>();
  std::shared_ptr<engine::Texture> off = std::make_shared<engine::Texture>();

  // `saved` counts only when `hasSaved` is true; otherwise the "Music" key stays absent, as on a
  // fresh install. The store is set first because the flag is written through PlayerPrefs.
  explicit Menu(bool saved, bool hasSaved) {
    prefs::PlayerPrefs::SetStore(&store);
    if (hasSaved) prefs::PlayerPrefsX::SetBool("Music", saved);
    engine.RegisterScene("Main Menu", 0, [this] {
      auto& root = engine::CreateObject("SoundManager");
      manager = &root.AddComponent<_SoundManager>();
      manager->MainMenuAudioSource = &root.AddComponent<engine::AudioSource>();
      manager->MusicOnImage = &root.AddComponent<engine::Image>();
      manager->MusicOnText = &root.AddComponent<engine::Text>();
      manager->MusicOnSprite = on;
      manager->MusicOffSprite = off;
    });
    engine.LoadScene("Main Menu");
    engine.Step(1.0f / 60.0f);
  }
  ~Menu() { prefs::PlayerPrefs::SetStore(nullptr); }
  bool muted() const { return manager->MainMenuAudioSource->mute(); }
  const std::string& label() const { return manager->MusicOnText->text; }
};

TEST(SoundManager, FreshInstallStartsWithSoundOnAndTheChineseLabel) {
  Menu menu(false, false);
  EXPECT_FALSE(menu.muted());
  EXPECT_EQ(menu.label(), "音乐 开");
  EXPECT_EQ(menu.manager->MusicOnImage->sprite, menu.on);
}

TEST(SoundManager, SavedOffStartsMuted) {
  // The stored flag means muted, so true under "Music" is sound off.
  Menu menu(true, true);
  EXPECT_TRUE(menu.muted());
  EXPECT_EQ(menu.label(), "音乐 关");
  EXPECT_EQ(menu.manager->MusicOnImage->sprite, menu.off);
}

TEST(SoundManager, ToggleSavesTheFlagAndKeepsToTheMenusLanguage) {
  Menu menu(false, false);
  menu.manager->Mute_Resume_Music();
  EXPECT_TRUE(menu.muted());
  // The default is the opposite of the expected value, so a key that was never written fails here
  // and in the second check below.
  EXPECT_TRUE(prefs::PlayerPrefsX::GetBool("Music", false));
  EXPECT_EQ(menu.label(), "音乐 关");
  menu.manager->Mute_Resume_Music();
  EXPECT_FALSE(menu.muted());
  EXPECT_FALSE(prefs::PlayerPrefsX::GetBool("Music", true));
  EXPECT_EQ(menu.label(), "音乐 开");
}

}  // namespace
}  // namespace ld
