// The platform chain of the real run scene: a fixed set of platforms end to end, the passed one
// moved to the front with a new block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_dimensions.h"
#include "scenes/track/track_look.h"
#include "scenes/track/track_platforms.h"
#include "support/run_scene_fixture.h"
#include "track/active_random_line.h"
#include "track/autopilot.h"
#include "track/block_manager.h"
#include "track/block_script.h"
#include "track/platform_manager.h"
#include "track/power_up_generator.h"
#include "track_test_support.h"

namespace ld {
namespace {

using testing::RunScene;
constexpr float kLength = scenes::track::kPlatformLength;
constexpr float kStartZ = -20.0f;

std::vector<engine::GameObject*> Blocks(bool activeOnly = true) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : BlockManager::instance->blockContainer->transform().children())
    if (!activeOnly || t->gameObject().activeSelf()) out.push_back(&t->gameObject());
  return out;
}

std::vector<engine::GameObject*> BlocksAt(float z, bool activeOnly = true) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* b : Blocks(activeOnly))
    if (std::abs(b->transform().position().z - z) < 0.01f) out.push_back(b);
  return out;
}

engine::GameObject* BlockAt(float z) {
  const auto found = BlocksAt(z);
  return found.size() == 1 ? found[0] : nullptr;
}

std::vector<engine::GameObject*> PowerUpsOnTrack() {
  static const std::set<std::string> tags = {"MagnetPower", "JatPackPower", "BoomStick", "Unicorn",
                                             "BoostPower"};
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : engine::Engine::current()->objects())
    if (!o->destroyed() && tags.contains(o->tag)) out.push_back(o);
  return out;
}

// Platform starts, sorted: a chain holds them end to end, ending at spawnPoint.
void ExpectContiguousChain(const char* when, std::size_t platforms = 4) {
  const PlatformManager& chain = *PlatformManager::instance;
  ASSERT_EQ(chain.platforms().size(), platforms) << when;
  std::vector<float> starts;
  for (engine::GameObject* p : chain.platforms()) {
    EXPECT_EQ(p->transform().position().x, 0.0f) << when;
    starts.push_back(p->transform().position().z);
  }
  std::sort(starts.begin(), starts.end());
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i], chain.spawnPoint.z - kLength * static_cast<float>(platforms - i), 0.01f)
        << when;
}

TEST(PlatformChain, BuildsTheChainBehindAndAheadOfTheRunnerWithTheFirstBlockFirst) {
  RunScene scene;
  scene.Load();
  const PlatformManager& chain = *PlatformManager::instance;
  ASSERT_EQ(chain.platforms().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const engine::GameObject& p = *chain.platforms()[static_cast<size_t>(i)];
    EXPECT_EQ(p.name, "Path # " + std::to_string(i));
    EXPECT_EQ(p.transform().position().z, kStartZ + kLength * static_cast<float>(i));
  }
  EXPECT_EQ(chain.spawnPoint.z, kStartZ + 4 * kLength);
  ASSERT_EQ(Blocks().size(), 4u) << "one block per platform";
  ASSERT_NE(BlockAt(kStartZ), nullptr);
  EXPECT_EQ(BlockAt(kStartZ)->name, "Block First Block");
  // The runner stands in the centre lane of the first block's first rows: they are free there.
  const BlockScript& first = *BlockAt(kStartZ)->GetComponent<BlockScript>();
  EXPECT_EQ(first.centerLaneItem[0], ItemType::None);
  EXPECT_EQ(first.centerLaneItem[1], ItemType::None);
  EXPECT_TRUE(PowerUpsOnTrack().empty()) << "four platforms: no power-up in the build";
}

TEST(PlatformChain, APassedPlatformMovesToTheFrontWithANewBlockAndTheChainStaysWhole) {
  RunScene scene(3);
  scene.Load();
  engine::GameObject& first = *PlatformManager::instance->platforms()[0];
  engine::CreateObject("Autopilot").AddComponent<Autopilot>();
  // The first platform's destroy point (its far end, z = 120) falls behind the camera once the
  // runner has run about 130 units; it moves at the next check, within a second.
  scene.Run(2.5f);
  EXPECT_EQ(first.transform().position().z, kStartZ);
  scene.Run(2.0f);
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::Playing);
  EXPECT_EQ(first.transform().position().z, kStartZ + 4 * kLength);
  EXPECT_EQ(first.name, "Path # 0") << "a moved platform keeps its name";
  EXPECT_EQ(PlatformManager::instance->spawnPoint.z, kStartZ + 5 * kLength);
  ASSERT_NE(BlockAt(kStartZ + 4 * kLength), nullptr) << "a new block at the moved platform";
  EXPECT_NE(BlockAt(kStartZ + 4 * kLength)->name, "Block First Block");
  // The first block is switched off once passed, by its own removal child.
  EXPECT_TRUE(BlocksAt(kStartZ).empty());
  ExpectContiguousChain("after the first move");

  // A longer run: the chain stays whole, every placement has its block, passed blocks are placed
  // again (so "All Blocks" stops growing) and passed pooled objects go back to their pools.
  for (int second = 0; second < 40 && MyGame::gameState == MyGame::GameState::Playing; ++second) {
    scene.Run(1.0f);
    ExpectContiguousChain("during the run");
  }
  const float farEnd = PlatformManager::instance->spawnPoint.z;
  EXPECT_GT(farEnd, 1500.0f);
  for (engine::GameObject* p : PlatformManager::instance->platforms()) {
    if (p->transform().position().z > scene.runnerPosition().z) {
      EXPECT_EQ(BlocksAt(p->transform().position().z).size(), 1u)
          << "one live block on the platform at " << p->transform().position().z;
    }
  }
  const int placements = static_cast<int>(std::lround((farEnd - kStartZ) / kLength));
  const BlockManager& blocks = *BlockManager::instance;
  EXPECT_LT(blocks.blocksMade(), placements) << "passed blocks are placed again";
  EXPECT_EQ(static_cast<int>(Blocks(false).size()), blocks.blocksMade());
  // A block is live on its platform and, after the platform moves on, until its removal child
  // sees it passed: at most two copies of a template per platform, however long the run.
  EXPECT_LE(blocks.blocksMade(), static_cast<int>((blocks.blockPrefabs.size() + 1) * 2 *
                                                  PlatformManager::instance->platforms().size()));

  const float cameraZ = engine::Camera::main()->transform().position().z;
  const float checkReach = 2.0f * scene.runner().speed;  // a check every second, at most 2 late
  for (ObjectPooling* pool : testing::AllPools())
    for (engine::GameObject* o : testing::InUse(*pool))
      EXPECT_GT(o->transform().position().z, cameraZ - scenes::track::kCellLength - checkReach)
          << o->name << " still in use far behind the camera";
}

// The build places a power-up at platforms 4, 8 and 12 (clearing the on-track flag after each), so
// the count depends on the chain's length.
TEST(PlatformChain, TheBuildPlacesAPowerUpAtPlatformsFourEightAndTwelve) {
  const struct {
    int platforms;
    std::vector<int> withPowerUp;
  } table[] = {{4, {}}, {5, {4}}, {9, {4, 8}}, {13, {4, 8, 12}}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.platforms);
    RunScene scene;
    scene.CompleteTodaysWord();
    testing::LoadAdjusted(scene, [n = row.platforms] {
      auto& chain = testing::Named<PlatformManager>("PlatformManager");
      const auto templates = chain.platform;
      chain.platform.clear();
      for (int i = 0; i < n; ++i) chain.platform.push_back(templates[i % templates.size()]);
      chain.minNoOfPlatform = n;
    });
    ExpectContiguousChain("after the build", static_cast<std::size_t>(row.platforms));
    EXPECT_EQ(static_cast<int>(Blocks().size()), row.platforms);
    EXPECT_FALSE(PowerUpGenerator::instance->isPowerOnScreen);
    std::vector<engine::GameObject*> found = PowerUpsOnTrack();
    ASSERT_EQ(found.size(), row.withPowerUp.size());
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    for (std::size_t k = 0; k < found.size(); ++k) {
      // At the platform's far end E: 2.5 above and 5 before it, in lane 0 or 1.
      const float farEnd = kStartZ + kLength * static_cast<float>(row.withPowerUp[k] + 1);
      const glm::vec3 at = found[k]->transform().position();
      EXPECT_FLOAT_EQ(at.z, farEnd - 5.0f);
      EXPECT_FLOAT_EQ(at.y, 2.5f);
      EXPECT_TRUE(at.x == -3.0f || at.x == 0.0f) << at.x;
    }
  }
}

TEST(PlatformChain, AMoveOffersAPowerUpAtTheNewFarEndOnlyWhenNoneIsOnTheTrack) {
  RunScene scene;
  scene.CompleteTodaysWord();
  scene.Load();
  PlatformManager& chain = *PlatformManager::instance;
  PowerUpGenerator& power = *PowerUpGenerator::instance;
  chain.RePosition(*chain.platforms()[0]);
  ASSERT_EQ(PowerUpsOnTrack().size(), 1u);
  const glm::vec3 at = PowerUpsOnTrack()[0]->transform().position();
  EXPECT_FLOAT_EQ(at.z, chain.spawnPoint.z) << "offered 10 beyond the far end, placed 10 before";
  EXPECT_TRUE(power.isPowerOnScreen);
  chain.RePosition(*chain.platforms()[1]);
  EXPECT_EQ(PowerUpsOnTrack().size(), 1u) << "one at a time";
  power.GeneratePowerUp();  // the 10-s clearing
  chain.RePosition(*chain.platforms()[2]);
  EXPECT_EQ(PowerUpsOnTrack().size(), 2u);
}

// The "Yard" platform (index 2) carries alternative pieces; the other templates none.
TEST(PlatformChain, MovingAPlatformWithAlternativePiecesHidesOneOfThemAtRandom) {
  RunScene scene;
  scene.Load();
  PlatformManager& chain = *PlatformManager::instance;
  engine::GameObject& yard = *chain.platforms()[2];
  const auto* line = yard.GetComponent<ActiveRandomLine>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(ActiveRandomLine::Instance, line);
  const auto pieces = [&] {
    std::vector<bool> shown;
    for (const engine::GameObject* piece : line->trainsPath) shown.push_back(piece->activeSelf());
    return shown;
  };
  const std::vector<bool> before = pieces();
  chain.RePosition(*chain.platforms()[0]);
  EXPECT_EQ(pieces(), before) << "a platform without pieces moves without a re-roll";

  std::vector<int> hidden(line->trainsPath.size(), 0);
  for (int move = 0; move < 80; ++move) {
    chain.RePosition(*chain.platforms()[static_cast<size_t>(move % 4)]);
    if (move % 4 != 2) continue;
    const std::vector<bool> shown = pieces();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 1) << "exactly one piece hidden";
    ++hidden[static_cast<size_t>(line->currentDeactive)];
    EXPECT_FALSE(shown[static_cast<size_t>(line->currentDeactive)]);
  }
  for (int h : hidden) EXPECT_GT(h, 0) << "every piece is hidden some of the time";
  ExpectContiguousChain("after the moves");
}

// The run scene with a fixed test sequence of blocks.
TEST(PlatformChain, TestBlocksComeInOrderFromTheFirstPlatformOnAndKeepCycling) {
  RunScene scene;
  testing::LoadAdjusted(scene, [] {
    auto& manager = testing::Named<BlockManager>("BlockManager");
    auto look = scenes::MakeTrackLook();
    const auto grids = scenes::BlockGrids();
    manager.testBlocks = {scenes::BlockTemplate(grids[0], look),
                          scenes::BlockTemplate(grids[1], look),
                          scenes::BlockTemplate(grids[2], look)};
  });
  std::vector<std::string> names;
  for (int g = 0; g < 3; ++g) names.push_back("Block " + std::string(scenes::BlockGrids()[g].name));
  for (int i = 0; i < 4; ++i) {
    const engine::GameObject* block = BlockAt(kStartZ + kLength * static_cast<float>(i));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name, names[static_cast<size_t>(i % 3)]) << "platform " << i;
  }
  PlatformManager& chain = *PlatformManager::instance;
  for (int move = 0; move < 5; ++move) {
    chain.RePosition(*chain.platforms()[static_cast<size_t>(move % 4)]);
    const engine::GameObject* block =
        BlockAt(chain.platforms()[static_cast<size_t>(move % 4)]->transform().position().z);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name, names[static_cast<size_t>((4 + move) % 3)]) << "move " << move;
  }
  const auto blocks = Blocks(false);
  EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                          [](auto* b) { return b->name == "Block First Block"; }),
            0)
      << "firstBlock is not used";
}

// A far end off the centre line or above the platform's start: every platform still starts at
// x = 0, while the far end's height carries over, so such a template makes the chain climb.
TEST(PlatformChain, EachPlatformStartsOnTheCentreLineAndTakesTheHeightOfTheFarEnd) {
  engine::Engine engine;
  PlatformManager* chain = nullptr;
  engine.RegisterScene("chain", 0, [&chain] {
    chain = &engine::CreateObject("PlatformManager").AddComponent<PlatformManager>();
    chain->startPos = {5.0f, 0.0f, 0.0f};
    chain->minNoOfPlatform = 3;
    for (int i = 0; i < 3; ++i)
      chain->platform.push_back({"Ramp Up", []() -> engine::GameObject& {
                                   auto& root = engine::CreateObject("Ramp Up");
                                   engine::CreateObject(PlatformManager::kSpawnPointName,
                                                        &root.transform())
                                       .transform()
                                       .localPosition = {4.0f, 1.0f, 30.0f};
                                   return root;
                                 }});
  });
  engine.LoadScene("chain");
  engine.Step(0.02f);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->platforms().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chain->platforms()[static_cast<size_t>(i)]->transform().position(),
              glm::vec3(0.0f, static_cast<float>(i), 30.0f * static_cast<float>(i)))
        << "platform " << i;
    EXPECT_EQ(chain->platforms()[static_cast<size_t>(i)]->name, "Path # " + std::to_string(i));
  }
  EXPECT_EQ(chain->spawnPoint, glm::vec3(4.0f, 3.0f, 90.0f));
  chain->RePosition(*chain->platforms()[0]);
  EXPECT_EQ(chain->platforms()[0]->transform().position(), glm::vec3(0.0f, 3.0f, 90.0f));
  EXPECT_EQ(chain->platforms()[0]->name, "Path # 0") << "a moved platform keeps its name";
  EXPECT_EQ(chain->spawnPoint, glm::vec3(4.0f, 4.0f, 120.0f));
}

}  // namespace
}  // namespace ld
