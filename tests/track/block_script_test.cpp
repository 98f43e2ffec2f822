// Obstacle blocks in the real run scene: each block is mirrored at random, runs of train cars in a
// lane share a colour drawn per run, barricades come small or large, and coin rows go only into
// free cells. Every case places many blocks of one grid far down the track and reads back what
// the pools put there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_dimensions.h"
#include "scenes/track/track_look.h"
#include "scenes/track/track_platforms.h"
#include "support/run_scene_fixture.h"
#include "track/block_manager.h"
#include "track/block_script.h"
#include "track_test_support.h"

namespace ld {
namespace {

using scenes::track::kBlockGap;
using scenes::track::kCellLength;
using testing::RunScene;

constexpr int kSamples = 60;
constexpr float kFirstZ = 5000.0f;  // far beyond the scene's own track
constexpr float kSpacing = 200.0f;

// What one block put on the track. Cells: '.' nothing, 'R'/'G' a red/green car, 'S' a slanted
// train, 's'/'L' a small/large barricade; coins[lane][row] the z offsets of its coins in the cell.
struct Placed {
  std::vector<std::array<char, 3>> cells;
  std::vector<std::array<std::vector<float>, 3>> coins;
  std::array<std::vector<ItemType>, 3> columns;  // the block's columns after its start-up
  bool mirrored = false;
};

char CellCode(const std::string& name) {
  if (name == "RedTrain") return 'R';
  if (name == "GreenTrain") return 'G';
  if (name == "SlantTrain") return 'S';
  if (name == "SmallBarigade") return 's';
  if (name == "LargeBarigade") return 'L';
  return '?';
}

int LaneOf(float x) {
  const auto& lanes = GameManager::instance->lanePositions;
  for (int lane = 0; lane < 3; ++lane)
    if (x == lanes[static_cast<size_t>(lane)]) return lane;
  return -1;
}

// Places the grid's block at z through the block manager, as a platform placement would, lets it
// start and reads back what its pools placed.
Placed PlaceBlock(RunScene& scene, float z) {
  auto& spot = engine::CreateObject("Spot");
  spot.transform().SetPosition({0.0f, 0.0f, z});
  BlockManager::instance->GenerateBlock(spot);
  scene.Step();
  engine::GameObject* block = nullptr;
  for (engine::Transform* t : BlockManager::instance->blockContainer->transform().children())
    if (t->position().z == z) block = &t->gameObject();
  EXPECT_NE(block, nullptr);
  const BlockScript& script = *block->GetComponent<BlockScript>();
  const size_t rows = script.leftLaneItem.size();
  Placed out;
  out.cells.assign(rows, {'.', '.', '.'});
  out.coins.resize(rows);
  out.columns = {script.leftLaneItem, script.centerLaneItem, script.rightLaneItem};
  for (ObjectPooling* pool : testing::AllPools()) {
    for (engine::GameObject* o : testing::InUse(*pool)) {
      const glm::vec3 p = o->transform().position();
      const float along = p.z - z - kBlockGap;
      if (along < 0.0f || along >= kCellLength * static_cast<float>(rows)) continue;
      const int lane = LaneOf(p.x);
      const auto row = static_cast<size_t>(along / kCellLength);
      EXPECT_GE(lane, 0) << o->name << " off the lanes at x " << p.x;
      if (lane < 0) continue;
      if (o->name == "Coin") {
        EXPECT_EQ(p.y, 0.0f) << "coin rows stand at height 0";
        out.coins[row][static_cast<size_t>(lane)].push_back(along -
                                                            kCellLength * static_cast<float>(row));
      } else {
        EXPECT_EQ(along, kCellLength * static_cast<float>(row)) << "obstacles at a cell's start";
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(out.cells[row][static_cast<size_t>(lane)], '.') << "one obstacle per cell";
        out.cells[row][static_cast<size_t>(lane)] = CellCode(o->name);
      }
    }
  }
  return out;
}

bool Matches(ItemType item, char cell) {
  switch (item) {
    case ItemType::None:
      return cell == '.';
    case ItemType::Train:
      return cell == 'R' || cell == 'G';
    case ItemType::SlantTrain:
      return cell == 'S';
    case ItemType::Barigade:
      return cell == 's' || cell == 'L';
  }
  return false;
}

struct Case {
  const char* what;
  scenes::BlockGrid grid;  // rows across the lanes (left, centre, right), nearest row first
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

const Case kCases[] = {
    {"a two-car train, a gap, a one-car train", {"blk", {"T..", "T..", "...", "T.."}}},
    {"a slanted train splits two cars", {"blk", {"T..", "S..", "T.."}}},
    {"a barricade splits two cars", {"blk", {"T.T", "B.B", "T.T"}}},
    {"the centre lane never moves", {"blk", {".T.", ".B.", ".S.", "BT."}}},
    {"barricades everywhere", {"blk", {"BBB", "BBB"}}},
    {"coins only before the train", {"blk", {"...", "B..", "T.."}}},
};

class BlockCases : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    scene.Load();
    const Case& c = GetParam();
    BlockManager::instance->testBlocks = {scenes::BlockTemplate(c.grid, scenes::MakeTrackLook())};
    const scenes::BlockColumns authored = scenes::ColumnsOf(c.grid);
    left = authored.left;
    center = authored.center;
    right = authored.right;
    for (int k = 0; k < kSamples; ++k) {
      Placed p = PlaceBlock(scene, kFirstZ + kSpacing * static_cast<float>(k));
      // Mirrored when the lanes hold the right column on the left (ambiguous when symmetric).
      p.mirrored = p.columns[0] != left;
      placed.push_back(std::move(p));
    }
  }
  RunScene scene;
  std::vector<ItemType> left, center, right;
  std::vector<Placed> placed;
};

TEST_P(BlockCases, MirrorsAtRandomAndFillsEveryCellFromItsPool) {
  int mirrored = 0;
  for (const Placed& p : placed) {
    const std::vector<ItemType>& lane0 = p.mirrored ? right : left;
    const std::vector<ItemType>& lane2 = p.mirrored ? left : right;
    ASSERT_EQ(p.columns[0], lane0);
    ASSERT_EQ(p.columns[2], lane2) << "left and right swap together";
    EXPECT_EQ(p.columns[1], center) << "the centre column never moves";
    for (size_t row = 0; row < p.cells.size(); ++row)
      for (int lane = 0; lane < 3; ++lane)
        EXPECT_TRUE(Matches(p.columns[static_cast<size_t>(lane)][row],
                            p.cells[row][static_cast<size_t>(lane)]))
            << "row " << row << " lane " << lane << ": " << p.cells[row][static_cast<size_t>(lane)];
    mirrored += p.mirrored ? 1 : 0;
  }
  if (left != right) {
    EXPECT_GT(mirrored, kSamples / 4) << "mirrored about half the time";
    EXPECT_LT(mirrored, kSamples * 3 / 4);
  }
}

TEST_P(BlockCases, EachRunOfCarsHasOneColourDrawnAfreshAndBarricadesBothSizes) {
  std::map<char, int> seen;  // cell codes over all samples
  int sameColourRuns = 0, differentColourRuns = 0, laterRuns = 0;
  for (const Placed& p : placed) {
    for (int lane = 0; lane < 3; ++lane) {
      char runColour = 0, previousRun = 0;
      for (size_t row = 0; row < p.cells.size(); ++row) {
        const char cell = p.cells[row][static_cast<size_t>(lane)];
        ++seen[cell];
        const bool car = cell == 'R' || cell == 'G';
        if (!car) {
          if (runColour) previousRun = runColour;
          runColour = 0;
          continue;
        }
        if (runColour) {
          EXPECT_EQ(cell, runColour) << "a run of cars is one train of one colour";
        } else {
          runColour = cell;
          if (previousRun) {
            ++laterRuns;
            (cell == previousRun ? sameColourRuns : differentColourRuns) += 1;
          }
        }
      }
    }
  }
  if (seen['R'] + seen['G'] > 0) {
    EXPECT_GT(seen['R'], 0);
    EXPECT_GT(seen['G'], 0);
  }
  if (laterRuns > 0) {
    EXPECT_GT(sameColourRuns, 0) << "a later run draws its colour anew";
    EXPECT_GT(differentColourRuns, 0);
  }
  if (seen['s'] + seen['L'] > 0) {
    EXPECT_GT(seen['s'], seen['L'] / 3) << "small and large about equally often";
    EXPECT_GT(seen['L'], seen['s'] / 3);
  }
}

TEST_P(BlockCases, CoinRowsOfThreeGoOnlyIntoFreeCellsAboutHalfOfThem) {
  int freeCells = 0, rows = 0;
  for (const Placed& p : placed) {
    for (size_t row = 0; row < p.cells.size(); ++row) {
      for (int lane = 0; lane < 3; ++lane) {
        const ItemType item = p.columns[static_cast<size_t>(lane)][row];
        const std::vector<float>& coins = p.coins[row][static_cast<size_t>(lane)];
        const bool free = item == ItemType::None || item == ItemType::Barigade;
        if (!free) {
          EXPECT_TRUE(coins.empty()) << "coins in a train cell, row " << row << " lane " << lane;
          continue;
        }
        ++freeCells;
        if (coins.empty()) continue;
        ++rows;
        std::vector<float> sorted = coins;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<float>{3.0f, 9.0f, 15.0f}))
            << "a row of three, behind a barricade at the cell's start";
      }
    }
  }
  if (freeCells > 0) {
    EXPECT_GT(rows, freeCells / 4);
    EXPECT_LT(rows, freeCells * 3 / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, BlockCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The scene's own grids: three cells a row (so the three columns are equally long), the four kinds
// only, gems in the centre lane only (mirroring moves the side lanes).
TEST(BlockScript, TheScenesGridsAreWellFormed) {
  std::vector<scenes::BlockGrid> grids(scenes::BlockGrids().begin(), scenes::BlockGrids().end());
  grids.push_back(scenes::FirstBlockGrid());
  for (const scenes::BlockGrid& grid : grids) {
    SCOPED_TRACE(std::string(grid.name));
    EXPECT_LE(grid.rows.size(), static_cast<size_t>(scenes::track::kMaxBlockRows));
    for (std::string_view row : grid.rows) {
      EXPECT_EQ(row.size(), 3u);
      EXPECT_EQ(row.find_first_not_of(".TSBG"), std::string_view::npos) << row;
      EXPECT_TRUE(row.size() == 3 && row[0] != 'G' && row[2] != 'G') << row;
    }
  }
}

}  // namespace
}  // namespace ld
