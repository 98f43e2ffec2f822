// Coins in the real run scene: the flight's line of coins high above the track, and the magnet's
// pull of the coins its reach touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "player/player_power_manager.h"
#include "support/run_scene_fixture.h"
#include "track/coin_script.h"
#include "track/upper_coins_script.h"
#include "track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;

std::vector<engine::GameObject*> HighCoins(float height) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* c : testing::InUse(*testing::Pools().coinPool))
    if (c->transform().position().y == height) out.push_back(c);
  return out;
}

// Coin k (from 1) stands 100 + 6k ahead of where the runner was, at the flight height; the line
// starts in the runner's lane and swings between the centre and a side lane every ten coins.
TEST(UpperCoinsScript, TheFlightLineLaysOneCoinAFrameAheadAndSwingsEveryTenCoins) {
  for (int startLane : {1, 0, 2}) {
    SCOPED_TRACE(startLane);
    RunScene scene;
    scene.Load();
    GameManager& gm = scene.manager();
    ASSERT_EQ(gm.numberOfUpperCoins, 100) << "with the shortest flight";
    gm.numberOfUpperCoins = 400;  // the longest: twenty side stretches
    scene.runner().currentLane = startLane;
    const float z0 = scene.runnerPosition().z;
    PlayerPowerManager::instance->StartCoroutine(UpperCoinsScript::instance->CreateJetpackCoins());
    std::size_t laid = HighCoins(gm.jetPackHeight).size();  // the first runs at once
    EXPECT_LE(laid, 1u);
    for (int frame = 0; frame < 430; ++frame) {
      scene.Step();
      const std::size_t now = HighCoins(gm.jetPackHeight).size();
      EXPECT_LE(now, laid + 1) << "at most one coin a frame";
      laid = now;
    }
    std::vector<engine::GameObject*> coins = HighCoins(gm.jetPackHeight);
    ASSERT_EQ(coins.size(), 400u);
    std::sort(coins.begin(), coins.end(), [](auto* a, auto* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    std::set<float> sides;
    for (int k = 1; k <= 400; ++k) {
      const glm::vec3 p = coins[static_cast<size_t>(k - 1)]->transform().position();
      EXPECT_FLOAT_EQ(p.z, z0 + 100.0f + 6.0f * static_cast<float>(k)) << k;
      const int stretch = k / 10;  // x changes before coins 10, 20, 30, ...
      const bool startStretch = stretch == 0;
      const bool centreStretch = startLane == 1 ? stretch % 2 == 0 : stretch % 2 == 1;
      if (startStretch) {
        EXPECT_EQ(p.x, gm.lanePositions[static_cast<size_t>(startLane)]) << k;
      } else if (centreStretch) {
        EXPECT_EQ(p.x, gm.lanePositions[1]) << k;
      } else {
        EXPECT_TRUE(p.x == gm.lanePositions[0] || p.x == gm.lanePositions[2]) << k;
      }
      if (!startStretch && !centreStretch) sides.insert(p.x);
      if (k % 10 != 0 && k > 1) {
        EXPECT_EQ(p.x, coins[static_cast<size_t>(k - 2)]->transform().position().x)
            << "one lane for ten coins";
      }
    }
    EXPECT_EQ(sides.size(), 2u) << "the side lane is drawn at random";
  }
}

class CoinPull : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Load();
    testing::ClearTrack();
    collector = engine::GameObject::FindWithTag("CoinCollector")->GetComponent<engine::Collider>();
  }
  engine::GameObject& CoinAt(glm::vec3 at) {
    engine::GameObject& coin = testing::PlaceFrom(*testing::Pools().coinPool, at);
    scene.Step();  // started, and tested for visibility once
    return coin;
  }
  float Distance(const engine::GameObject& coin) {
    return glm::length(coin.transform().position() - scene.runnerPosition());
  }
  RunScene scene;
  engine::Collider* collector = nullptr;
};

TEST_F(CoinPull, ACoinTouchedByTheReachWhileTheMagnetRunsFliesToTheRunnerUntilItIsFreed) {
  PlayerPowerManager::instance->isMagnetEnabled = true;
  engine::GameObject& coin = CoinAt(scene.runnerPosition() + glm::vec3(3.0f, 0.0f, 20.0f));
  CoinScript& script = *coin.GetComponent<CoinScript>();
  script.OnTriggerEnter(*collector);
  ASSERT_TRUE(script.moveCoinTowardsPlayer);
  PlayerPowerManager::instance->isMagnetEnabled = false;  // a started pull goes on
  const float before = Distance(coin);
  scene.Step(6);
  EXPECT_NEAR(before - Distance(coin), 6 * script.speed * RunScene::kDt, 0.05f);
  coin.SetActive(false);  // collected, or passed
  EXPECT_FALSE(script.moveCoinTowardsPlayer) << "a reused coin starts still";
}

TEST_F(CoinPull, NoPullWithoutTheMagnetOrFromAnotherVolumeAndNoneOutOfView) {
  engine::GameObject& coin = CoinAt(scene.runnerPosition() + glm::vec3(0.0f, 0.0f, 20.0f));
  CoinScript& script = *coin.GetComponent<CoinScript>();
  script.OnTriggerEnter(*collector);
  EXPECT_FALSE(script.moveCoinTowardsPlayer) << "the magnet is off";
  PlayerPowerManager::instance->isMagnetEnabled = true;
  script.OnTriggerEnter(*scene.runner().controller);
  EXPECT_FALSE(script.moveCoinTowardsPlayer) << "only the \"CoinCollector\" volume pulls";

  // Behind the camera: pulled, but still until it is in view again.
  engine::GameObject& hidden = CoinAt(scene.runnerPosition() + glm::vec3(0.0f, 0.0f, -40.0f));
  hidden.GetComponent<CoinScript>()->OnTriggerEnter(*collector);
  ASSERT_TRUE(hidden.GetComponent<CoinScript>()->moveCoinTowardsPlayer);
  const glm::vec3 at = hidden.transform().position();
  scene.Step(5);
  EXPECT_EQ(hidden.transform().position(), at);
}

}  // namespace
}  // namespace ld
