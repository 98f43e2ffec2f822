// What the runner's contacts do in the real run scene, by the touched volume's tag: coins and gems
// counted with a sparkle, power-ups picked up and removed, letters taken by their index, a side
// volume sending the runner back, and trains and barricades ending the run unless a flight (or,
// under a large barricade, a roll) protects the runner.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_fx_manager.h"
#include "core/my_game.h"
#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "player/player_collision_detector.h"
#include "player/player_power_manager.h"
#include "progress/objective_manager.h"
#include "support/run_scene_fixture.h"
#include "track/power_up_generator.h"
#include "track/track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;
using State = MyGame::GameState;

constexpr float kFarAway = 4000.0f;  // where objects touched by hand are put: out of every contact

PlayerCollisionDetector& Detector() {
  return *PlayerScript::instance->GetComponent<PlayerCollisionDetector>();
}
engine::Animation& ModelClips() {
  return *PlayerScript::instance->playerFBX->GetComponent<engine::Animation>();
}
int CoinSounds() {
  return SoundFxManager::instance->coinCollectSound->playCount();
}

// The trigger volume of a pooled obstacle with that tag (a child of the obstacle's root).
engine::Collider& Volume(engine::GameObject& obstacle, std::string_view tag) {
  for (engine::Transform* child : obstacle.transform().children())
    if (child->gameObject().CompareTag(tag))
      if (auto* c = child->gameObject().GetComponent<engine::Collider>()) return *c;
  throw std::runtime_error("no volume tagged " + std::string(tag));
}

// A deadly obstacle of the tag, taken from its pool far down the track.
engine::Collider& DeadlyVolume(std::string_view tag) {
  ObjectPooling* pool = tag == "Train"           ? testing::Pools().redTrainPool
                        : tag == "SmallBarigade" ? testing::Pools().smallBarigadePool
                                                 : testing::Pools().largeBarigadePool;
  return Volume(testing::PlaceFrom(*pool, {0.0f, 0.0f, kFarAway}), tag);
}

// A power-up of the tag, made from the scene's own templates.
engine::GameObject& PowerUp(std::string_view tag) {
  for (const engine::ObjectTemplate& t : PowerUpGenerator::instance->powerUps) {
    engine::GameObject& made = engine::Instantiate(t, {0.0f, 2.5f, kFarAway}, {1, 0, 0, 0});
    if (made.CompareTag(tag)) return made;
    engine::Destroy(made);
  }
  throw std::runtime_error("no power-up tagged " + std::string(tag));
}

class CollisionContacts : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    scene.Load();
    scene.StartRun();
    scene.Run(0.2f);
  }
  RunScene scene;
};

TEST(PlayerCollisionDetector, DeadlyTagsEndTheRunUnlessAFlightOrARollUnderALargeBarricadeProtects) {
  const struct {
    const char* tag;
    bool flying, rolling;
    int character;
    const char* clip;  // nullptr: harmless
  } table[] = {
      {"Train", false, false, 0, "DeathTwo_d1"},
      {"Train", true, false, 0, nullptr},
      {"Train", false, true, 0, "DeathTwo_d1"},
      {"Train", false, false, 1, "DeathTwo"},
      {"SmallBarigade", false, false, 0, "DeathOne_d1"},
      {"SmallBarigade", true, false, 0, nullptr},
      {"SmallBarigade", false, true, 0, "DeathOne_d1"},
      {"SmallBarigade", false, false, 1, "DeathOne"},
      {"LargeBarigade", false, false, 0, "DeathTwo_d1"},
      {"LargeBarigade", true, false, 0, nullptr},
      {"LargeBarigade", false, true, 0, nullptr},
      {"LargeBarigade", true, true, 0, nullptr},
      {"LargeBarigade", false, false, 1, "DeathTwo"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.tag) + (row.flying ? " flying" : "") +
                 (row.rolling ? " rolling" : "") + " character " + std::to_string(row.character));
    RunScene scene;
    scene.store().SetInt("Santa", row.character);
    scene.Load();
    scene.StartRun();
    scene.Run(0.2f);
    PlayerPowerManager::instance->isJetpackEnabled = row.flying;
    scene.runner().isRolling = row.rolling;
    Detector().OnTriggerEnter(DeadlyVolume(row.tag));
    if (!row.clip) {
      EXPECT_EQ(MyGame::gameState, State::Playing);
      EXPECT_FALSE(ModelClips().currentClip().starts_with("Death"));
      // The moment the protection ends the same obstacle is deadly again.
      PlayerPowerManager::instance->isJetpackEnabled = false;
      scene.runner().isRolling = false;
      Detector().OnTriggerEnter(DeadlyVolume(row.tag));
      EXPECT_EQ(MyGame::gameState, State::GameOver);
      continue;
    }
    EXPECT_EQ(MyGame::gameState, State::GameOver);
    EXPECT_TRUE(ModelClips().IsPlaying(row.clip)) << ModelClips().currentClip();
    // After the end a further deadly contact plays the clip again and leaves the run state alone.
    const int endSounds = SoundFxManager::instance->gameOverSound->playCount();
    scene.Step(10);
    ModelClips().Play(row.character == 0 ? "Run_d1" : "Run");
    Detector().OnTriggerEnter(DeadlyVolume(row.tag));
    EXPECT_TRUE(ModelClips().IsPlaying(row.clip));
    EXPECT_EQ(SoundFxManager::instance->gameOverSound->playCount(), endSounds);
  }
}

// The same with the track's own obstacles met in the runner's lane: a small barricade is jumped, a
// large one rolled under, a train's front is deadly, a slanted train is run up.
TEST(PlayerCollisionDetector, ObstaclesMetOnTheTrackAreJumpedOrRolledOrEndTheRun) {
  enum class Move { None, Jump, Roll };
  const struct {
    const char* obstacle;
    Move move;
    bool survives;
  } table[] = {
      {"SmallBarigade", Move::None, false}, {"SmallBarigade", Move::Jump, true},
      {"SmallBarigade", Move::Roll, false}, {"LargeBarigade", Move::None, false},
      {"LargeBarigade", Move::Jump, false}, {"LargeBarigade", Move::Roll, true},
      {"Train", Move::None, false},         {"Train", Move::Roll, false},
      {"SlantTrain", Move::None, true},     {"SlantTrain", Move::Roll, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.obstacle) + " move " + std::to_string(static_cast<int>(row.move)));
    RunScene scene;
    scene.Load();
    scene.StartRun();
    scene.Run(0.2f);
    testing::ClearTrack();
    const std::string_view kind = row.obstacle;
    ObjectPooling* pool = kind == "Train"           ? testing::Pools().redTrainPool
                          : kind == "SlantTrain"    ? testing::Pools().slantTrainPool
                          : kind == "SmallBarigade" ? testing::Pools().smallBarigadePool
                                                    : testing::Pools().largeBarigadePool;
    // 16 units ahead: the top of a jump, the middle of a roll.
    testing::PlaceFrom(*pool, {0.0f, 0.0f, scene.runnerPosition().z + 16.0f});
    if (row.move == Move::Jump) scene.SwipeUp();
    if (row.move == Move::Roll) scene.SwipeDown();
    scene.Run(0.8f);
    EXPECT_EQ(MyGame::gameState, row.survives ? State::Playing : State::GameOver);
  }
}

TEST_F(CollisionContacts, ASideVolumeSendsTheRunnerBackToItsLaneAndTheRunGoesOn) {
  testing::ClearTrack();
  // A train car in lane 0 alongside the runner.
  testing::PlaceFrom(*testing::Pools().redTrainPool,
                     {scene.manager().lanePositions[0], 0.0f, scene.runnerPosition().z - 8.0f});
  const int sounds = SoundFxManager::instance->jumpSound->playCount();
  scene.SwipeLeft();
  EXPECT_EQ(scene.runner().previousLane, 1);
  scene.Run(0.3f);
  EXPECT_EQ(scene.runner().currentLane, 1) << "sent back to the lane it came from";
  EXPECT_EQ(MyGame::gameState, State::Playing);
  EXPECT_FLOAT_EQ(scene.runnerPosition().x, scene.manager().lanePositions[1]);
  EXPECT_EQ(SoundFxManager::instance->jumpSound->playCount(), sounds + 1) << "only the swipe's";

  // A second contact before the next lane change moves it no further.
  engine::GameObject& car = *testing::InUse(*testing::Pools().redTrainPool).front();
  Detector().OnTriggerEnter(Volume(car, "Side Collider"));
  EXPECT_EQ(scene.runner().currentLane, 1);
}

TEST_F(CollisionContacts, CoinsAndGemsAreCountedWithASoundAndAOneFrameSparkleAndLeaveTheTrack) {
  testing::ClearTrack();
  std::vector<engine::GameObject*> gems;
  engine::GameObject::FindGameObjectsWithTag("Gem", gems);
  ASSERT_FALSE(gems.empty());
  for (engine::GameObject* g : gems) g->SetActive(false);  // only the coins below on the way
  const int coinsBefore = scene.gui().coinsCollected;
  ASSERT_EQ(scene.gui().gemsCollected, 0);
  const float z = scene.runnerPosition().z;
  std::vector<engine::GameObject*> coins;
  for (float ahead : {10.0f, 16.0f, 22.0f})
    coins.push_back(&testing::PlaceFrom(*testing::Pools().coinPool, {0.0f, 0.0f, z + ahead}));
  const int sounds = CoinSounds();
  scene.Run(1.0f);
  EXPECT_EQ(scene.gui().coinsCollected, coinsBefore + 3);
  EXPECT_EQ(scene.gui().coinText->text, std::to_string(coinsBefore + 3));
  EXPECT_EQ(CoinSounds(), sounds + 3);
  for (engine::GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf()) << "back in its pool";
  EXPECT_EQ(testing::Pools().coinPool->GetObject(), coins[0]);

  // Two coins in one frame: two counts, two sounds; the sparkle is on until the next frame.
  engine::ParticleSystem& sparkle = *Detector().coinPfx;
  EXPECT_FALSE(sparkle.emitting);
  for (int k = 0; k < 2; ++k)
    Detector().OnTriggerEnter(*testing::PlaceFrom(*testing::Pools().coinPool,
                                                  {0.0f, 0.0f, kFarAway + static_cast<float>(k)})
                                   .GetComponent<engine::Collider>());
  EXPECT_EQ(scene.gui().coinsCollected, coinsBefore + 5);
  EXPECT_EQ(CoinSounds(), sounds + 5);
  EXPECT_TRUE(sparkle.emitting);
  scene.Step();
  EXPECT_FALSE(sparkle.emitting);

  // A gem of a block: counted and switched off, not destroyed.
  engine::GameObject* gem = gems.front();
  gem->SetActive(true);
  Detector().OnTriggerEnter(*gem->GetComponent<engine::Collider>());
  EXPECT_EQ(scene.gui().gemsCollected, 1);
  EXPECT_EQ(scene.gui().gemText->text, "1");
  EXPECT_EQ(CoinSounds(), sounds + 6);
  EXPECT_TRUE(sparkle.emitting);
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_FALSE(gem->destroyed());
}

TEST_F(CollisionContacts, APickedUpPowerUpIsRemovedAndCountedButTheSlotStaysTaken) {
  const struct {
    const char* tag;
    int magnets, flights, boomSticks, boosts;
  } table[] = {
      {"MagnetPower", 1, 0, 0, 0}, {"JatPackPower", 1, 1, 0, 0}, {"BoomStick", 1, 2, 1, 0},
      {"Unicorn", 1, 3, 1, 0},     {"BoostPower", 1, 3, 1, 1},   {"MagnetPower", 2, 3, 1, 1},
  };
  PlayerCollisionDetector& d = Detector();
  for (const auto& row : table) {
    SCOPED_TRACE(row.tag);
    PowerUpGenerator::instance->isPowerOnScreen = true;
    engine::GameObject& power = PowerUp(row.tag);
    d.OnTriggerEnter(*power.GetComponent<engine::Collider>());
    EXPECT_TRUE(power.destroyed());
    EXPECT_TRUE(PowerUpGenerator::instance->isPowerOnScreen) << "a pickup does not free the slot";
    EXPECT_EQ(d._Magnets, row.magnets);
    EXPECT_EQ(d._Flights, row.flights);
    EXPECT_EQ(d.BoomStick, row.boomSticks);
    EXPECT_EQ(d._BoostPower, row.boosts);
    EXPECT_EQ(MyGame::gameState, State::Playing);
    scene.Step();
  }
}

// Flight pick-ups of every kind count toward the flight objective ("JetPack"), so the list of
// objectives goes on past it; the magnet and score-multiplier objectives count their own.
TEST(PlayerCollisionDetector, PowerUpPickUpsCompleteTheirObjective) {
  const struct {
    int index;
    const char* first;
    const char* second;
    const char* targetKey;
  } table[] = {
      {4, "MagnetPower", "MagnetPower", "Obj_MagnetPicks"},
      {5, "JatPackPower", "JatPackPower", "Obj_JetPackPick"},
      {5, "BoomStick", "BoomStick", "Obj_JetPackPick"},
      {5, "Unicorn", "Unicorn", "Obj_JetPackPick"},
      {5, "JatPackPower", "Unicorn", "Obj_JetPackPick"},
      {6, "BoostPower", "BoostPower", "Obj_Score_Booster"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.first) + " + " + row.second);
    RunScene scene;
    scene.store().SetInt("Obj_CurrentIndex", row.index);
    scene.Load();
    scene.StartRun();
    Detector().OnTriggerEnter(*PowerUp(row.first).GetComponent<engine::Collider>());
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), row.index) << "one is not enough";
    Detector().OnTriggerEnter(*PowerUp(row.second).GetComponent<engine::Collider>());
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), (row.index + 1) % 7);
    EXPECT_EQ(scene.store().GetInt(row.targetKey), 4);
  }
  // Pick-ups of another kind than the current objective's leave it alone.
  RunScene scene;
  scene.store().SetInt("Obj_CurrentIndex", 5);
  scene.Load();
  for (const char* tag : {"MagnetPower", "MagnetPower", "BoostPower", "BoostPower"})
    Detector().OnTriggerEnter(*PowerUp(tag).GetComponent<engine::Collider>());
  EXPECT_EQ(_ObjectiveManager::Instance->currentIndex, 5);
  EXPECT_EQ(scene.store().GetInt("Obj_MagnetPicks", -1), -1) << "nothing stored";
}

TEST_F(CollisionContacts, ALetterIsTakenByTheIndexInItsNameAndAnyOtherNameIsIgnored) {
  const struct {
    const char* name;
    bool valid;
  } table[] = {{"0", true},   {"12", true},  {"A", false},  {"", false},
               {"2x", false}, {" 3", false}, {"-1", false}, {"99999999999", false}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::string("'") + row.name + "'");
    engine::GameObject& letter = engine::CreateObject(row.name);
    letter.tag = "Alphabet";
    letter.transform().SetPosition({0.0f, 8.0f, kFarAway});
    auto& volume = letter.AddComponent<engine::Collider>();
    volume.isTrigger = true;
    scene.Step();
    engine::LogCapture log;
    Detector().OnTriggerEnter(volume);
    EXPECT_EQ(log.Contains("no letter index"), !row.valid);
    EXPECT_TRUE(letter.destroyed()) << "removed from the track either way";
    EXPECT_EQ(MyGame::gameState, State::Playing);
  }
}

TEST_F(CollisionContacts, OtherTagsDoNothing) {
  testing::ClearTrack();
  const int sounds = CoinSounds();
  const int coins = scene.gui().coinsCollected;
  for (const char* tag : {"Untagged", "coin", "Coin ", "CoinCollector", "Player", "MainCamera",
                          "JetPackPower", "Barigade", "train"}) {
    SCOPED_TRACE(tag);
    engine::GameObject& thing = engine::CreateObject("Thing");
    thing.tag = tag;
    thing.transform().SetPosition({0.0f, 0.0f, kFarAway});
    auto& volume = thing.AddComponent<engine::Collider>();
    volume.isTrigger = true;
    Detector().OnTriggerEnter(volume);
    EXPECT_TRUE(thing.activeSelf());
    EXPECT_FALSE(thing.destroyed());
  }
  EXPECT_EQ(MyGame::gameState, State::Playing);
  EXPECT_EQ(scene.gui().coinsCollected, coins);
  EXPECT_EQ(CoinSounds(), sounds);
  EXPECT_EQ(scene.runner().currentLane, 1);
  EXPECT_EQ(Detector()._Magnets + Detector()._Flights + Detector()._BoostPower, 0);
}

}  // namespace
}  // namespace ld
