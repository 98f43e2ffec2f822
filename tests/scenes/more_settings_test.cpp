// The settings panel's switches beyond the sound, and what each does to the game: saved under keys
// of their own, off unless switched on.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "support/main_menu_fixture.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

// Presses the settings panel's switches in the real menu and checks the stored value, the label
// and the look, then seeds the same settings into a run scene to see their effect on play. The
// fixture opens the menu on the settings screen, so a test can press a switch at once. The run
// tests store the setting before Load and go through both states, so a setting that does nothing
// fails as surely as one that cannot be turned off.
class SettingsSwitches : public testing::MainMenuTest {
 protected:
  SettingsSwitches() {
    Open();
    Click("Settings Button");
  }
  // Finds the label afresh on each call, which matters once the language switch has rebuilt the
  // screen.
  std::string State(const std::string& name) {
    engine::GameObject* o = engine_.Find(name + " Switch Label");
    return o ? o->GetComponent<engine::Text>()->text : "(none)";
  }
};

TEST_F(SettingsSwitches, EachSwitchFlipsItsSavedSettingAndShowsIt) {
  const struct {
    const char* row;
    std::string_view key;
  } rows[] = {{"Rising Pace", GameSettings::kRisingPace},
              {"Reduced Motion", GameSettings::kReducedMotion},
              {"Colour Safe", GameSettings::kColourSafePalette},
              {"Large Text", GameSettings::kLargeText}};
  // Off and on differ in more than the word: the face's colour and the knob's side.
  const auto look = [this](const auto& r) {
    // Returns the values themselves, so the look taken before the press is still there to compare
    // after it.
    const engine::GameObject* button = engine_.Find(std::string(r.row) + " Switch");
    const engine::GameObject* knob = engine_.Find(std::string(r.row) + " Switch Knob");
    return std::pair{button->GetComponent<engine::Image>()->color,
                     knob->GetComponent<engine::RectTransform>()->anchorMin.x};
  };
  for (const auto& r : rows) {
    EXPECT_FALSE(store_.HasKey(r.key)) << "nothing stored before a press";
    EXPECT_EQ(State(r.row), "关") << r.row;
    const auto off = look(r);
    Click(std::string(r.row) + " Switch");
    // The default is the opposite of what is expected, here and for the 0 further down, so a value
    // that was never stored fails.
    EXPECT_EQ(store_.GetInt(r.key, 0), 1) << r.row;
    EXPECT_EQ(State(r.row), "开") << r.row;
    engine_.Step(kDt);  // the look follows in the next frame
    const auto on = look(r);
    EXPECT_NE(on.first, off.first) << r.row;
    EXPECT_EQ(off.second, 0.0f) << "knob on the left when off";
    EXPECT_EQ(on.second, 1.0f) << "and on the right when on";
  }
  // The loop left Large Text on, so the scale is raised here; the next press brings it back to 1.
  EXPECT_FLOAT_EQ(engine::TextScale::value(), GameSettings::kLargeTextScale);
  Click("Large Text Switch");
  EXPECT_EQ(store_.GetInt(GameSettings::kLargeText, 1), 0);
  EXPECT_FLOAT_EQ(engine::TextScale::value(), 1.0f);
  Click("Fullscreen Switch");
  EXPECT_TRUE(engine::Application::fullscreen()) << "kept for the window (none here)";
}

TEST_F(SettingsSwitches, TheLanguageSwitchBuildsTheMenuAgainInTheOtherLanguage) {
  EXPECT_EQ(State("Language"), "中文");
  Click("Language Switch");
  engine_.Step(kDt);
  EXPECT_EQ(store_.GetInt(GameSettings::kLanguage, 0), 1);
  EXPECT_EQ(State("Language"), "English") << "the settings screen again, in English";
}

TEST(ReducedMotion, AStraightTrackAndACameraThatKeepsToTheMiddle) {
  for (const bool reduced : {false, true}) {
    testing::RunScene scene;
    if (reduced) scene.store().SetInt(GameSettings::kReducedMotion, 1);
    scene.Load();
    // Compares two truths: the curve must be zero with the setting and must not be zero without
    // it.
    EXPECT_EQ(scene.manager().platformCurveAmount == glm::vec4(0.0f), reduced);
    scene.StartRun();
    scene.IgnoreObstacles();
    scene.SwipeRight();
    scene.Run(1.0f);
    // Read one second after a single swipe to the right, which gives the camera time to follow the
    // runner unless the setting holds it at 0.
    const float cameraX = engine::GameObject::FindWithTag("MainCamera")->transform().position().x;
    if (reduced)
      EXPECT_FLOAT_EQ(cameraX, 0.0f);
    else
      EXPECT_GT(cameraX, 1.0f) << "the camera follows the runner over";
  }
}

TEST(ColourSafePalette, TheSecondTrainIsBandedOnlyWithTheSetting) {
  for (const bool safe : {false, true}) {
    testing::RunScene scene;
    if (safe) scene.store().SetInt(GameSettings::kColourSafePalette, 1);
    scene.Load();
    int bands = 0;
    // The comparison adds 1 for each object of that name. The bands are looked for straight after
    // the load, with no run started.
    for (const engine::GameObject* o : scene.engine().objects()) bands += o->name == "Pattern Band";
    EXPECT_EQ(bands > 0, safe);
  }
}

}  // namespace
}  // namespace ld
