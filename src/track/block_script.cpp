/*
 * Turns a block's three columns into pooled objects placed in the world. StartUp may swap the
 * outer columns, then PopulateBlocks walks each column cell by cell, and the Create methods choose
 * a pool and hand it to Place with the cell's position. The colour of the current run of trains is
 * carried from cell to cell in currentTrainType. A missing pool or manager is logged and leaves
 * the cell empty.
 */
#include "track/block_script.h"

#include <utility>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "track/object_pooling.h"
#include "track/object_pooling_manager.h"

namespace ld {

namespace {

void Place(ObjectPooling* pool, const glm::vec3& position) {
  if (!pool) {
    engine::LogError("BlockScript", "missing pool");
    return;
  }
  engine::GameObject* object = pool->GetObject();
  if (!object) return;
  // Moved before activation, so the object does not become active at its previous place.
  object->transform().SetPosition(position);
  object->SetActive(true);
}

ObjectPoolingManager* Pools() {
  if (!ObjectPoolingManager::instance) engine::LogError("BlockScript", "no ObjectPoolingManager");
  return ObjectPoolingManager::instance;
}

}  // namespace

float LaneX(int lane) {
  static constexpr float kDefaultLanes[3] = {-3.0f, 0.0f, 3.0f};
  if (lane < 0 || lane > 2) {
    engine::LogError("Track", "lane out of range");
    lane = 1;
  }
  if (GameManager::instance) return GameManager::instance->lanePositions[static_cast<size_t>(lane)];
  return kDefaultLanes[lane];
}

void BlockScript::Start() {
  if (!startedUp_) StartUp();
}

void BlockScript::StartUp() {
  startedUp_ = true;
  // The swap is made in place, so a reused block starts from its last arrangement, and coins read
  // from these columns follow the mirroring.
  if (engine::Random::value() < 0.5f) std::swap(leftLaneItem, rightLaneItem);
  PopulateBlocks();
}

void BlockScript::PopulateBlocks() {
  PopulateAColumn(leftLaneItem, 0);
  PopulateAColumn(centerLaneItem, 1);
  PopulateAColumn(rightLaneItem, 2);
}

void BlockScript::PopulateAColumn(const std::vector<ItemType>& data, int lanePos) {
  currentTrainType.clear();
  for (int i = 0; i < static_cast<int>(data.size()); ++i) {
    const ItemType item = data[static_cast<size_t>(i)];
    // Any other cell, an empty one included, ends a run: in Train, Train, None, Train the first
    // two share a colour and the last draws again.
    if (item != ItemType::Train) currentTrainType.clear();
    switch (item) {
      case ItemType::None:
        break;
      case ItemType::Train:
        CreateTrain(i, lanePos);
        break;
      case ItemType::SlantTrain:
        CreateSlantTrain(i, lanePos);
        break;
      case ItemType::Barigade:
        CreateBarigade(i, lanePos);
        break;
    }
  }
}

// The lane's x is added to the block's own x. With the default sizes and an origin at z 100, cell
// 2 lies at z 100 + 20 + 2 * 20 = 160.
glm::vec3 BlockScript::CellPosition(int i, int lanePos) const {
  const glm::vec3 origin = transform().position();
  return {LaneX(lanePos) + origin.x, origin.y,
          origin.z + initialTrainGap + static_cast<float>(i) * trainLength};
}

// Counts the left column's rows only; mirroring can put the right column there, so both need equal
// length.
float BlockScript::length() const {
  return initialTrainGap + static_cast<float>(leftLaneItem.size()) * trainLength;
}

void BlockScript::CreateTrain(int i, int lanePos) {
  ObjectPoolingManager* pools = Pools();
  if (!pools) return;
  ObjectPooling* pool = nullptr;
  if (currentTrainType.empty()) {
    if (engine::Random::Range(0, 2) == 1) {
      pool = pools->greenTrainPool;
      currentTrainType = "Green";
    } else {
      pool = pools->redTrainPool;
      currentTrainType = "Red";
    }
  } else if (currentTrainType == "Red") {
    pool = pools->redTrainPool;
  } else {
    pool = pools->greenTrainPool;
  }
  Place(pool, CellPosition(i, lanePos));
}

void BlockScript::CreateSlantTrain(int i, int lanePos) {
  if (ObjectPoolingManager* pools = Pools()) Place(pools->slantTrainPool, CellPosition(i, lanePos));
}

void BlockScript::CreateBarigade(int i, int lanePos) {
  ObjectPoolingManager* pools = Pools();
  if (!pools) return;
  const glm::vec3 position = CellPosition(i, lanePos);
  Place(engine::Random::value() < 0.5f ? pools->smallBarigadePool : pools->largeBarigadePool,
        position);
}

}  // namespace ld
