// The refilled image and the kept-active object where the run scene places them: the power-up
// bar, full again a second after it was emptied and hidden (but never refilled by a pause), and the
// magnet's reach around the runner, switched back on whatever turns it off; and the yard's flock,
// crossing again at every pass of its platform.
#include <gtest/gtest.h>

#include "core/pause_screen_script.h"
#include "platform/engine/log.h"
#include "player/player_power_manager.h"
#include "support/ui_clicks.h"
#include "track/set_active_on_disable.h"

namespace ld {
namespace {

using testing::RunScene;

class PlacedProps : public ::testing::Test {
 protected:
  PlacedProps() {
    scene.Load();
    scene.IgnoreObstacles();
    scene.StartRun();
  }
  engine::Image& bar() const { return *scene.gui().FillBar; }
  bool barShown() const { return scene.gui().powerUp->activeInHierarchy(); }
  void Click(const char* name) {
    engine::GameObject* object = scene.engine().Find(name);
    ASSERT_NE(object, nullptr) << name;
    testing::Click(scene, *object->GetComponent<engine::Button>());
  }

  RunScene scene;
};

TEST_F(PlacedProps, TheEmptiedPowerUpBarIsFullASecondAfterItHidesAndAPauseKeepsItsFill) {
  GamePlayGUI& gui = scene.gui();
  // Drained as a power-up drains it: emptied, then hidden by the next share.
  gui.RefillPowerUpBar();
  gui.ShowPowerUpBar(0.6f);
  gui.ShowPowerUpBar(0.6f);
  gui.ShowPowerUpBar(0.01f);
  ASSERT_FALSE(barShown());
  EXPECT_EQ(bar().fillAmount(), 0.0f);
  scene.Run(0.9f);
  EXPECT_EQ(bar().fillAmount(), 0.0f);
  scene.Run(0.2f);
  EXPECT_EQ(bar().fillAmount(), 1.0f) << "full for the next power-up";
  EXPECT_FALSE(barShown()) << "and still hidden until one starts";

  // A pause hides the HUD with the bar half-drained; after the resume the magnet's time goes on
  // from where it was, and so does the bar.
  scene.manager().MagnetpowerDuration = 12.0f;
  PlayerPowerManager::instance->EnableMagnet();
  scene.Run(3.0f);
  const float before = bar().fillAmount();
  EXPECT_NEAR(before, 0.75f, 0.01f);
  Click("Pause");
  ASSERT_FALSE(bar().gameObject().activeInHierarchy());
  scene.Run(2.0f);
  Click("Resume");
  for (int i = 0; i < 400 && PauseScreenScript::instance->countingDown(); ++i) scene.Step();
  ASSERT_FALSE(PauseScreenScript::instance->countingDown());
  scene.Run(1.5f);
  ASSERT_TRUE(PlayerPowerManager::instance->isMagnetEnabled);
  EXPECT_TRUE(barShown());
  EXPECT_NEAR(bar().fillAmount(), before - 1.5f / 12.0f, 0.02f) << "not refilled by the pause";
}

TEST_F(PlacedProps, TheMagnetsReachIsSwitchedBackOnAndNoRideIsKept) {
  engine::Transform* reach = scene.runner().transform().Find("Coin Collector");
  ASSERT_NE(reach, nullptr);
  reach->gameObject().SetActive(false);
  scene.Step();
  EXPECT_TRUE(reach->gameObject().activeSelf());
  // The rides come and go with their power-ups alone.
  int keepers = 0;
  for (engine::GameObject* object : scene.engine().objects())
    if (const auto* keeper = object->GetComponent<SetActiveOnDisable>()) {
      ++keepers;
      EXPECT_FALSE(SetActiveOnDisable::IsRideObject(keeper->BoomStick)) << object->name;
    }
  EXPECT_GE(keepers, 1);

  // A keeper wired to a ride anyway leaves it to its power-up, and says so.
  engine::LogCapture log;
  engine::GameObject* jetPack = scene.runner().jetPackObject;
  ASSERT_NE(jetPack, nullptr);
  jetPack->SetActive(false);
  auto& wrong = scene.engine().CreateObject("Wrong Keeper").AddComponent<SetActiveOnDisable>();
  wrong.BoomStick = jetPack;
  scene.Step(3);
  EXPECT_FALSE(jetPack->activeSelf());
  EXPECT_EQ(wrong.BoomStick, nullptr);
  EXPECT_TRUE(log.Contains("ride"));
}

TEST_F(PlacedProps, TheYardsFlockCrossesAgainAtEveryPass) {
  engine::Transform* yard = scene.platform(2);
  ASSERT_NE(yard, nullptr);
  engine::Transform* flock = yard->Find("Crow Flock");
  ASSERT_NE(flock, nullptr);
  ASSERT_FALSE(flock->children().empty());
  const engine::Transform& crow = *flock->children()[0];
  const float startX = crow.localPosition.x;
  const float firstZ = yard->position().z;
  for (int i = 0; i < 60 * 40 && yard->position().z == firstZ; ++i) scene.Step();
  ASSERT_NE(yard->position().z, firstZ) << "the yard is moved ahead for its next pass";
  EXPECT_GT(scene.engine().time().time, 5.0f);
  scene.Step();
  EXPECT_NEAR(crow.localPosition.x, startX, 0.5f) << "back at the left for the next crossing";
}

}  // namespace
}  // namespace ld
