// The settings panel on the main menu: the sound switch is the menu's own toggle, the two volume
// sliders save their levels as they move and are heard at once, in the menu and in the next run;
// stored levels from outside are kept in range.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "audio/sound_fx_manager.h"
#include "audio/sound_settings.h"
#include "core/game_texts.h"
#include "core/settings_menu.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

// Works the real menu scene with simulated pointer input and checks that the settings panel, the
// stored levels and the audio sources agree. Open() leads to the panel, Drag() moves a slider, and
// the getters look objects up by name on each call, so a test can load another scene and ask
// again. The store keeps its values across those loads, which is how a level set in the menu
// reaches the run.
class Settings : public testing::MainMenuTest {
 protected:
  void Open() {
    MainMenuTest::Open();
    Click("Settings Button");
  }
  // A missing object is reported by name and replaced with an empty one, because a reference
  // cannot be null.
  engine::GameObject& Get(const std::string& name) {
    engine::GameObject* object = engine_.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? *object : engine_.CreateObject("missing " + name);
  }
  // Drags a slider from its middle to a fraction of its width.
  void Drag(const std::string& slider, float fraction) {
    // Screen pixels, read once for the whole drag: for a slider at x 100 and 200 wide, a fraction
    // of 0.25 presses at 200 and lets go at 150.
    const engine::UIRect r = Get(slider).GetComponent<engine::RectTransform>()->screenRect();
    const float y = r.y + r.height * 0.5f;
    // Press, move and release each get a frame of their own, so the slider meets them as separate
    // stages of one drag.
    engine_.input().PressPrimary({r.x + r.width * 0.5f, y});
    engine_.Step(kDt);
    engine_.input().MovePrimary({r.x + r.width * fraction, y});
    engine_.Step(kDt);
    engine_.input().ReleasePrimary({r.x + r.width * fraction, y});
    engine_.Step(kDt);
  }
  std::string TextOf(const std::string& name) {
    return Get(name).GetComponent<engine::Text>()->text;
  }
  engine::AudioSource& Source(const std::string& name) {
    return *Get(name).GetComponent<engine::AudioSource>();
  }
};

TEST_F(Settings, TheSoundSwitchIsTheMenusToggle) {
  Open();
  EXPECT_EQ(TextOf("Sound Switch Label"), Texts::String(TextId::SettingOn));
  Click("Sound Switch");
  // The key holds the off state, so true means silent; the false default makes an unwritten key
  // fail here.
  EXPECT_TRUE(prefs::PlayerPrefsX::GetBool("Music", false));
  EXPECT_EQ(TextOf("Sound Switch Label"), Texts::String(TextId::SettingOff));
  EXPECT_TRUE(Source("SoundManager").mute());
  EXPECT_TRUE(Source("Menu Clicks").mute()) << "sound off silences the clicks too";
  Click("Settings Screen Back");
  EXPECT_EQ(TextOf("Music Label"), Texts::String(TextId::MusicOff))
      << "the main panel's switch shows the same state";
  Click("Music Button");
  Click("Settings Button");
  EXPECT_EQ(TextOf("Sound Switch Label"), Texts::String(TextId::SettingOn))
      << "the panel shows the saved state when shown";
}

TEST_F(Settings, VolumesAreSavedAsTheyMoveAndHeardInTheMenuAndTheRun) {
  // The run's own volumes, from a run at the full levels a fresh installation has.
  engine_.LoadScene("Game Play");
  engine_.Step(kDt);
  // Fetches the instance on each call, so readings after the second load come from the manager
  // current then. The order is music, jump, coin, as the indexes below expect.
  const auto runVolumes = [] {
    const SoundFxManager* fx = SoundFxManager::instance;
    return std::array<float, 3>{fx->gameMusic->volume(), fx->jumpSound->volume(),
                                fx->coinCollectSound->volume()};
  };
  // Taken before any slider moves: a level scales each source's own volume, so a source at 0.8
  // should play at 0.2 once its level is 0.25.
  const std::array<float, 3> fullRun = runVolumes();

  Open();
  EXPECT_EQ(TextOf("Music Volume Value"), "100%");
  const float fullMusic = Source("SoundManager").volume();
  const float fullClick = Source("Menu Clicks").volume();
  Drag("Music Volume Slider", 0.25f);
  Drag("Effects Volume Slider", 0.5f);
  EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(SoundSettings::EffectsVolume(), 0.5f);
  EXPECT_EQ(TextOf("Music Volume Value"), "25%");
  EXPECT_EQ(TextOf("Effects Volume Value"), "50%");
  EXPECT_FLOAT_EQ(Source("SoundManager").volume(), fullMusic * 0.25f);
  EXPECT_FLOAT_EQ(Source("Menu Clicks").volume(), fullClick * 0.5f);

  // A fresh menu (as after a run) opens at the saved levels, and so does the next run.
  engine_.LoadScene("Main Menu");
  engine_.Step(kDt);
  EXPECT_FLOAT_EQ(Source("SoundManager").volume(), fullMusic * 0.25f);
  engine_.LoadScene("Game Play");
  engine_.Step(kDt);
  const std::array<float, 3> run = runVolumes();
  EXPECT_FLOAT_EQ(run[0], fullRun[0] * 0.25f) << "the run's music";
  EXPECT_FLOAT_EQ(run[1], fullRun[1] * 0.5f) << "the jump";
  EXPECT_FLOAT_EQ(run[2], fullRun[2] * 0.5f) << "the coin";
}

TEST_F(Settings, InTheRunTheSwitchSilencesEverySourceAtOnce) {
  engine_.LoadScene("Game Play");
  engine_.Step(kDt);
  engine::GameObject& holder = engine_.CreateObject("Panel Holder");
  // No labels or sliders are assigned to this component, so the switch has to work without a panel
  // around it.
  auto& menu = holder.AddComponent<SettingsMenu>();
  menu.ToggleSound();
  EXPECT_TRUE(SoundSettings::SoundOff());
  for (const engine::AudioSource* source : SoundFxManager::instance->sources())
    EXPECT_TRUE(source->mute());
  menu.ToggleSound();
  for (const engine::AudioSource* source : SoundFxManager::instance->sources())
    EXPECT_FALSE(source->mute());
}

TEST_F(Settings, StoredLevelsFromOutsideAreKeptInRange) {
  // NaN compares false with both ends of a range, so it gets the default, while infinity is cut to
  // 1 like any level too high.
  const struct {
    float stored, read;
  } cases[] = {{0.4f, 0.4f},
               {-2.0f, 0.0f},
               {7.0f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), SoundSettings::kDefaultVolume},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const auto& c : cases) {
    store_.SetFloat(SoundSettings::kMusicVolumeKey, c.stored);
    EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(), c.read) << c.stored;
  }
  // Stored before the panel opens, so both the label and the slider have to start from the limited
  // value.
  store_.SetFloat(SoundSettings::kEffectsVolumeKey, 9.0f);
  Open();
  EXPECT_EQ(TextOf("Effects Volume Value"), "100%");
  EXPECT_FLOAT_EQ(Get("Effects Volume Slider").GetComponent<engine::Slider>()->value(), 1.0f);
}

}  // namespace
}  // namespace ld
