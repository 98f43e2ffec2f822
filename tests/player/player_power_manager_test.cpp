// The power-ups in the real run scene: each ends by its own delayed call, taken again it starts its
// full time again; a flight carries the runner over what would kill it and shows its ride, one end
// brings every ride and the body back; the bar drains at the rate of the highest-ranking power-up
// and the 2x badge follows the multiplier.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/game_texts.h"
#include "core/my_game.h"
#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "player/player_collision_detector.h"
#include "player/player_power_manager.h"
#include "support/run_scene_fixture.h"
#include "track/power_up_generator.h"
#include "track/track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;
using Flight = PlayerPowerManager::Flight;
using State = MyGame::GameState;

PlayerPowerManager& Power() {
  return *PlayerPowerManager::instance;
}
engine::Animation& Clips() {
  return *PlayerScript::instance->playerFBX->GetComponent<engine::Animation>();
}
bool Shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

// A red train's deadly volume far down the track, touched by hand.
engine::Collider& TrainFront() {
  engine::GameObject& train =
      testing::PlaceFrom(*testing::Pools().redTrainPool, {0.0f, 0.0f, 4000.0f});
  for (engine::Transform* child : train.transform().children())
    if (child->gameObject().CompareTag("Train"))
      if (auto* c = child->gameObject().GetComponent<engine::Collider>()) return *c;
  throw std::runtime_error("no train volume");
}

// Durations as the store would hold them after a few upgrades.
void LoadWith(RunScene& scene, float magnet, float flight, float multiplier) {
  scene.store().SetFloat("MagnetTime", magnet);
  scene.store().SetFloat("Booster", flight);
  scene.store().SetFloat("DoubleCoins", multiplier);
  scene.Load();
}

// Steps until the scene's scaled time reaches `t`.
void RunUntil(RunScene& scene, float t) {
  while (engine::Time::time() < t - 1e-4f) scene.Step();
}

class PowerUps : public ::testing::Test {
 protected:
  void Load(float magnet = 12.0f, float flight = 7.0f, float multiplier = 7.0f) {
    LoadWith(scene, magnet, flight, multiplier);
  }
  void RunUntil(float t) { ld::RunUntil(scene, t); }
  engine::Image& bar() const { return *scene.gui().FillBar; }
  bool badge() const { return scene.gui().Power_2x->activeSelf(); }

  RunScene scene;
};

TEST_F(PowerUps, AMagnetTakenAgainRunsItsFullTimeFromThenOn) {
  Load(12.0f);
  const float t0 = engine::Time::time();
  Power().EnableMagnet();
  EXPECT_TRUE(Clips().IsPlaying("RunMagnet_d1"));
  RunUntil(t0 + 5.0f);
  Power().EnableMagnet();
  for (float t = t0 + 5.0f; t < t0 + 16.9f; t += 0.5f) {
    RunUntil(t);
    ASSERT_TRUE(Power().isMagnetEnabled) << t - t0;
    ASSERT_TRUE(Shown(PlayerScript::instance->magnetObject)) << t - t0;
  }
  PowerUpGenerator::instance->isPowerOnScreen = true;
  RunUntil(t0 + 17.1f);
  EXPECT_FALSE(Power().isMagnetEnabled);
  EXPECT_FALSE(Shown(PlayerScript::instance->magnetObject));
  EXPECT_FALSE(PowerUpGenerator::instance->isPowerOnScreen) << "a new power-up may come";
}

TEST(PowerUpFlights, AFlightCarriesTheRunnerOverTrainsOnItsRideAndEndsDeadlyAgain) {
  const struct {
    Flight kind;
    void (PlayerPowerManager::*start)();
    bool bodyHidden;
  } table[] = {{Flight::JetPack, &PlayerPowerManager::EnableJetPack, false},
               {Flight::BoomStick, &PlayerPowerManager::EnableBoomStick, true},
               {Flight::Unicorn, &PlayerPowerManager::EnableUnicorn, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    RunScene scene;
    LoadWith(scene, 12.0f, 7.0f, 7.0f);
    scene.StartRun();
    PlayerScript& runner = scene.runner();
    engine::GameObject* rides[] = {runner.jetPackObject, runner.boomStickObject, runner.unicorn};
    const float t0 = engine::Time::time();
    (Power().*row.start)();
    scene.Run(2.0f);
    EXPECT_GT(scene.runnerPosition().y, 10.0f) << "climbing to the flight height";
    EXPECT_TRUE(Clips().IsPlaying("Flying_d1"));
    EXPECT_EQ(Power().currentFlight(), row.kind);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Shown(rides[i]), i == static_cast<int>(row.kind) - 1) << "ride " << i;
    EXPECT_EQ(Shown(runner.playerBody), !row.bodyHidden);
    scene.SwipeDown();
    EXPECT_FALSE(runner.isRolling) << "no roll in a flight";
    runner.GetComponent<PlayerCollisionDetector>()->OnTriggerEnter(TrainFront());
    EXPECT_EQ(MyGame::gameState, State::Playing) << "harmless during the flight";

    RunUntil(scene, t0 + 7.0f + 0.02f);
    EXPECT_FALSE(Power().isJetpackEnabled);
    EXPECT_TRUE(Power().isJetPackJustTurnedOff);
    EXPECT_TRUE(Clips().IsPlaying("Jump"));
    EXPECT_EQ(runner.speedBoostDueToJetPack, 1.0f);
    EXPECT_EQ(runner.isJetPackActive, 0);
    for (engine::GameObject* ride : rides) EXPECT_FALSE(Shown(ride));
    EXPECT_TRUE(Shown(runner.playerBody)) << "the body is back after the ride";
    EXPECT_GT(scene.runnerPosition().y, 10.0f) << "still falling";
    scene.SwipeDown();
    EXPECT_FALSE(runner.isRolling) << "no roll before the landing";
    runner.GetComponent<PlayerCollisionDetector>()->OnTriggerEnter(TrainFront());
    EXPECT_EQ(MyGame::gameState, State::GameOver) << "deadly again while still falling";
  }
}

TEST_F(PowerUps, AFlightOfAnotherKindTakesOverAndOneEndBringsEverythingDown) {
  Load(12.0f, 7.0f);
  scene.StartRun();
  scene.IgnoreObstacles();
  PlayerScript& runner = scene.runner();
  const float t0 = engine::Time::time();
  Power().EnableJetPack();
  RunUntil(t0 + 3.0f);
  Power().EnableUnicorn();
  EXPECT_FALSE(Shown(runner.jetPackObject));
  EXPECT_TRUE(Shown(runner.unicorn));
  EXPECT_FALSE(Shown(runner.playerBody));
  EXPECT_FALSE(Power().IsInvoking("DisableJetPack")) << "one end call is left";
  RunUntil(t0 + 7.5f);
  EXPECT_TRUE(Power().isJetpackEnabled) << "the unicorn's full time runs";
  EXPECT_TRUE(Shown(runner.unicorn));
  // A magnet taken in the air leaves the flight's clip alone.
  Power().EnableMagnet();
  EXPECT_TRUE(Clips().IsPlaying("Flying_d1"));
  RunUntil(t0 + 10.1f);
  EXPECT_FALSE(Power().isJetpackEnabled);
  EXPECT_FALSE(Shown(runner.unicorn));
  EXPECT_FALSE(Shown(runner.jetPackObject));
  EXPECT_TRUE(Shown(runner.playerBody));
  // A stray end call by name out of turn changes nothing on the way down.
  runner.playerBody->SetActive(true);
  EXPECT_TRUE(Power().CallByName("DisableJetPack"));
  EXPECT_TRUE(Power().isJetPackJustTurnedOff);
  // Down on the track the landing clears the flag, starts the magnet's run and rolls work again.
  for (int frame = 0; frame < 600 && !runner.isGrounded; ++frame) scene.Step();
  ASSERT_TRUE(runner.isGrounded);
  EXPECT_FALSE(Power().isJetPackJustTurnedOff);
  EXPECT_TRUE(Clips().IsPlaying("RunMagnet_d1"));
  scene.SwipeDown();
  EXPECT_TRUE(runner.isRolling);
}

TEST_F(PowerUps, TheBarDrainsAtTheRateOfTheHighestRankingPowerUpAndTheBadgeFollowsTheMultiplier) {
  Load(7.0f, 7.0f, 12.0f);
  const float t0 = engine::Time::time();
  Power().Enable_Multiplier();
  EXPECT_FLOAT_EQ(bar().fillAmount(), 1.0f);
  // The bar says which power-up it drains for: its sign, alone, and its name.
  const auto shows = [this](GamePlayGUI::PowerUpKind kind, TextId name) {
    const GamePlayGUI& gui = scene.gui();
    for (std::size_t k = 0; k < gui.powerUpIcons.size(); ++k)
      EXPECT_EQ(gui.powerUpIcons[k]->activeSelf(), k == static_cast<std::size_t>(kind)) << k;
    EXPECT_EQ(gui.powerUpName->text, Texts::String(name));
  };
  RunUntil(t0 + 1.0f);
  EXPECT_TRUE(badge());
  EXPECT_NEAR(bar().fillAmount(), 1.0f - 1.0f / 12.0f, 0.01f);
  shows(GamePlayGUI::PowerUpKind::Multiplier, TextId::UpgradeMultiplier);
  // The magnet refills the bar and drains it at its own rate; the badge stays up meanwhile.
  Power().EnableMagnet();
  EXPECT_FLOAT_EQ(bar().fillAmount(), 1.0f);
  RunUntil(t0 + 5.0f);
  shows(GamePlayGUI::PowerUpKind::Magnet, TextId::UpgradeMagnet);
  EXPECT_NEAR(bar().fillAmount(), 1.0f - 4.0f / 7.0f, 0.01f);
  EXPECT_TRUE(badge());
  RunUntil(t0 + 8.1f);
  EXPECT_FALSE(Power().isMagnetEnabled);
  EXPECT_TRUE(badge());
  // The multiplier ends at t0 + 12: the badge goes with it.
  RunUntil(t0 + 12.1f);
  EXPECT_FALSE(Power().isScoreMultiplierEnabled);
  EXPECT_FALSE(badge());
}

TEST_F(PowerUps, TheMultiplierBarTakesOverFromAShorterMagnet) {
  Load(7.0f, 7.0f, 12.0f);
  const float t0 = engine::Time::time();
  Power().EnableMagnet();
  RunUntil(t0 + 3.0f);
  Power().Enable_Multiplier();  // refills: 1.0 at t0 + 3
  RunUntil(t0 + 7.0f + 0.02f);  // four seconds at the magnet's rate
  EXPECT_FALSE(Power().isMagnetEnabled);
  const float atHandover = bar().fillAmount();
  EXPECT_NEAR(atHandover, 1.0f - 4.0f / 7.0f, 0.01f);
  RunUntil(t0 + 9.0f);  // two more at the multiplier's
  EXPECT_NEAR(bar().fillAmount(), atHandover - 2.0f / 12.0f, 0.01f);
  EXPECT_TRUE(scene.gui().powerUp->activeSelf());
}

TEST_F(PowerUps, AZeroDurationOrAZeroFrameTimeLeavesTheBarFinite) {
  Load();
  scene.manager().MagnetpowerDuration = 0.0f;
  Power().EnableMagnet();
  scene.Step();
  EXPECT_FALSE(Power().isMagnetEnabled) << "a duration of 0 ends at once";
  // A share of a zero (or unreadable) duration empties the bar; it never becomes NaN.
  Power().ShowPowerBar(0.0f);
  EXPECT_EQ(bar().fillAmount(), 0.0f);
  scene.gui().RefillPowerUpBar();
  Power().ShowPowerBar(std::nanf(""));
  EXPECT_EQ(bar().fillAmount(), 0.0f);
  // A paused frame drains nothing.
  Power().Enable_Multiplier();
  scene.Step(3, 0.0f);
  EXPECT_EQ(bar().fillAmount(), 1.0f);
  scene.Step();
  EXPECT_LT(bar().fillAmount(), 1.0f);
  EXPECT_TRUE(std::isfinite(bar().fillAmount()));
}

}  // namespace
}  // namespace ld
