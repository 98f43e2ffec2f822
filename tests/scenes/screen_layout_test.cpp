// Layout rules of the menus and the run's panels that a player sees break at once when they fail:
// the 3D figures on display stand clear of the cards laid over them, and nothing a player taps
// sits on top of another thing, at a phone's portrait window (small and large) and a landscape
// desktop one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_play_gui.h"
#include "core/game_version.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/scene_registry.h"

namespace ld {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr std::array<glm::ivec2, 3> kSizes{{{450, 800}, {720, 1280}, {1280, 720}}};

// A gap this wide (at 720x1280, scaled with the interface) keeps two things apart to the eye.
constexpr float kGap = 6.0f;

std::string Describe(const engine::UIRect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

bool Overlap(const engine::UIRect& a, const engine::UIRect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// The screen box round everything drawn under `root` (its active shapes), seen by the main camera.
engine::UIRect ScreenBoxOf(const engine::GameObject& root) {
  std::vector<engine::MeshRenderer*> shapes;
  root.GetComponentsInChildren(shapes);
  const engine::Camera* camera = engine::Camera::main();
  glm::vec2 lo{1e9f}, hi{-1e9f};
  for (const engine::MeshRenderer* shape : shapes) {
    const engine::Bounds b = shape->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                        corner & 4 ? b.max.z : b.min.z};
      const glm::vec3 s = camera->WorldToScreenPoint(p);
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
    }
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class ScreenLayout : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  ScreenLayout()
      : engine_(engine::EngineConfig{
            .seed = 1, .screenWidth = GetParam().x, .screenHeight = GetParam().y}) {
    prefs::PlayerPrefs::SetStore(&store_);
    MyGame::gameState = MyGame::GameState::None;
    scenes::RegisterScenes(engine_);
    // A recorded run, so the "watch last run" buttons are built where they show.
    engine_.hooks().lastRunAvailable = [] { return true; };
  }
  ~ScreenLayout() override { prefs::PlayerPrefs::SetStore(nullptr); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(kDt);
  }
  // The screen rect of a named interface element, anywhere or (`parent`) among a panel's own.
  engine::UIRect RectOf(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::Transform* found = parent ? parent->transform().Find(name) : nullptr;
    engine::GameObject* object =
        parent ? (found ? &found->gameObject() : nullptr) : engine_.Find(name);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << name;
    return rect ? rect->screenRect() : engine::UIRect{};
  }
  // The interface's scale at this window: the reference canvas fitted whole.
  float Scale() const { return std::min(GetParam().x / 720.0f, GetParam().y / 1280.0f); }

  prefs::MemoryStore store_;
  engine::Engine engine_;
};

TEST_P(ScreenLayout, TheMainPanelsRunnerStandsClearOfItsCardsAsItTurns) {
  engine_.LoadScene("Main Menu");
  Step();
  engine::GameObject* figure = engine_.Find("Menu Character");
  ASSERT_NE(figure, nullptr);
  const char* kCards[] = {"Daily Word", "Mission Lines", "Play Button"};
  // A whole turn of the stand, every half second: the running pose swings arms and legs too.
  for (int t = 0; t < 24; ++t) {
    const engine::UIRect body = ScreenBoxOf(*figure);
    for (const char* card : kCards) {
      const engine::UIRect rect = RectOf(card);
      EXPECT_FALSE(Overlap(body, rect, kGap * Scale()))
          << card << " " << Describe(rect) << " and the runner " << Describe(body) << " at "
          << t * 0.5f << " s";
    }
    Step(30);
  }
}

TEST_P(ScreenLayout, TheMainPanelsButtonsDoNotTouch) {
  engine_.LoadScene("Main Menu");
  Step();
  const std::vector<std::string> kButtons = {
      "Settings Button", "Music Button",      "Mission Lines",   "Play Button",
      "Upgrades Button", "Characters Button", "Missions Button", "Leaderboard Button",
      "Rate Button",     "More Games Button", "Watch Last Run"};
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    for (std::size_t j = i + 1; j < kButtons.size(); ++j)
      EXPECT_FALSE(Overlap(RectOf(kButtons[i]), RectOf(kButtons[j]), 0.0f))
          << kButtons[i] << " " << Describe(RectOf(kButtons[i])) << " and " << kButtons[j] << " "
          << Describe(RectOf(kButtons[j]));
}

TEST_P(ScreenLayout, TheCharacterScreensWaitingModelsStayOutOfThePicture) {
  engine_.LoadScene("Main Menu");
  Step();
  ASSERT_NE(scenes::MenuScreenSwitcher::instance, nullptr);
  scenes::MenuScreenSwitcher::instance->ShowCharacters();
  Step(90);  // the selected model has slid in
  const float width = static_cast<float>(GetParam().x);
  for (int i = 1; i < 3; ++i) {  // a fresh store shows the first; the others wait at the sides
    engine::GameObject* model = engine_.Find("Character Model " + std::to_string(i));
    ASSERT_NE(model, nullptr) << i;
    const engine::UIRect box = ScreenBoxOf(*model);
    EXPECT_TRUE(box.x > width || box.x + box.width < 0.0f)
        << "character " << i << " at " << Describe(box);
  }
  // The paging buttons stand by the model, in the column a phone shows, whatever the window.
  const float column = 360.0f * Scale();
  for (const char* button : {"Previous Character", "Next Character"}) {
    const engine::UIRect rect = RectOf(button);
    EXPECT_GE(rect.x, width / 2.0f - column) << button << " " << Describe(rect);
    EXPECT_LE(rect.x + rect.width, width / 2.0f + column) << button << " " << Describe(rect);
  }
}

TEST_P(ScreenLayout, TheGameOverFiguresDiscLeavesRoomForThePanelsButtons) {
  engine_.LoadScene("Game Play");
  Step();
  engine::GameObject* panel = engine_.Find("Game Over");
  ASSERT_NE(panel, nullptr);
  panel->transform().localScale = glm::vec3(1.0f);  // grown in, as the summary leaves it
  Step();
  engine::GameObject* stage = engine_.Find("Game Over Characters");
  ASSERT_NE(stage, nullptr) << "shown with the panel";
  engine::Transform* ring = stage->transform().Find("Spotlight Ring");
  ASSERT_NE(ring, nullptr);
  // The disc is round: its box's corners are empty, so a button may stand there.
  const engine::UIRect box = ScreenBoxOf(ring->gameObject());
  const glm::vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  const float radius = std::max(box.width, box.height) * 0.5f;
  for (const char* part : {"Objectives", "Watch Last Run"}) {
    const engine::UIRect rect = RectOf(part, panel);
    const glm::vec2 nearest = glm::clamp(centre, glm::vec2(rect.x, rect.y),
                                         glm::vec2(rect.x + rect.width, rect.y + rect.height));
    EXPECT_GT(glm::distance(nearest, centre), radius + kGap * Scale())
        << part << " " << Describe(rect) << " and the disc " << Describe(box);
  }
  const engine::UIRect watch = RectOf("Watch Last Run", panel);
  EXPECT_FALSE(Overlap(watch, RectOf("Objectives", panel), kGap * Scale()));
  // In the panel's column (the reference canvas's width about the middle), not out at the edge.
  const float column = 360.0f * Scale();
  EXPECT_GE(watch.x, GetParam().x / 2.0f - column) << Describe(watch);
  EXPECT_LE(watch.x + watch.width, GetParam().x / 2.0f + column) << Describe(watch);
}

TEST_P(ScreenLayout, TheRunsHudPartsStandApart) {
  engine_.LoadScene("Game Play");
  Step();
  ASSERT_NE(GamePlayGUI::instance, nullptr);
  engine::GameObject* hud = GamePlayGUI::instance->hudPanel;  // up once the run starts
  ASSERT_NE(hud, nullptr);
  // The power-up bar and the 2x badge show in turn with the rest, so all are checked together.
  const std::vector<std::string> kParts = {"Score Box", "Pause",    "Coins",         "Gems",
                                           "Power Up",  "Power 2x", "Run Daily Word"};
  for (std::size_t i = 0; i < kParts.size(); ++i)
    for (std::size_t j = i + 1; j < kParts.size(); ++j) {
      const engine::UIRect a = RectOf(kParts[i], hud), b = RectOf(kParts[j], hud);
      EXPECT_FALSE(Overlap(a, b, kGap * Scale()))
          << kParts[i] << " " << Describe(a) << " and " << kParts[j] << " " << Describe(b);
    }
}

TEST_P(ScreenLayout, TheMusicSwitchsIconAndLabelStandApart) {
  engine_.LoadScene("Main Menu");
  Step();
  EXPECT_FALSE(Overlap(RectOf("Music Icon"), RectOf("Music Label"), 0.0f))
      << Describe(RectOf("Music Icon")) << " and " << Describe(RectOf("Music Label"));
}

TEST_P(ScreenLayout, TheSettingsScreensVersionStandsInItsCornerClearOfTheRest) {
  engine_.LoadScene("Main Menu");
  Step();
  ASSERT_NE(scenes::MenuScreenSwitcher::instance, nullptr);
  scenes::MenuScreenSwitcher::instance->ShowSettings();
  Step();
  engine::GameObject* label = engine_.Find("Settings Screen Version");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text.substr(1), kGameVersion);
  const engine::UIRect version = RectOf("Settings Screen Version");
  EXPECT_GE(version.x, 0.0f) << Describe(version);
  EXPECT_LE(version.x + version.width, GetParam().x) << Describe(version);
  EXPECT_LE(version.y + version.height, GetParam().y) << Describe(version);
  for (const char* part : {"Settings Screen Back", "Settings Screen Title", "Settings Panel"}) {
    const engine::UIRect rect = RectOf(part);
    EXPECT_FALSE(Overlap(version, rect, kGap * Scale()))
        << part << " " << Describe(rect) << " and the version " << Describe(version);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace ld
