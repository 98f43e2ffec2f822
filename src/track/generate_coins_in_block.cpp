#include "track/generate_coins_in_block.h"

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "track/block_script.h"
#include "track/object_pooling_manager.h"

namespace ld {

void GenerateCoinsInBlock::Start() {
  myBlockScript = GetComponent<BlockScript>();
  if (!myBlockScript) {
    engine::LogError("GenerateCoinsInBlock", "no BlockScript on " + gameObject().name);
    return;
  }
  // The coins read the columns after the mirroring, whatever order the two starts run in.
  if (!myBlockScript->startedUp()) myBlockScript->StartUp();
  GenerateCoins();
}

void GenerateCoinsInBlock::GenerateCoins() {
  if (!myBlockScript) return;
  leftLaneItem = &myBlockScript->leftLaneItem;
  centerLaneItem = &myBlockScript->centerLaneItem;
  rightLaneItem = &myBlockScript->rightLaneItem;
  const std::vector<ItemType>* columns[3] = {leftLaneItem, centerLaneItem, rightLaneItem};
  const size_t rows = leftLaneItem->size();
  for (size_t positionIndex = 0; positionIndex < rows; ++positionIndex) {
    for (int lane = 0; lane < 3; ++lane) {
      const std::vector<ItemType>& column = *columns[lane];
      // A shorter centre or right column is a fault of the block's data; its missing cells hold
      // nothing to lay coins around, so they are skipped.
      if (positionIndex >= column.size()) continue;
      if (IsFree(column[positionIndex])) GenerateCoins(lane, static_cast<int>(positionIndex));
    }
  }
}

void GenerateCoinsInBlock::GenerateCoins(int laneIndex, int positionIndex) {
  if (engine::Random::value() < 0.5f) return;
  ObjectPoolingManager* pools = ObjectPoolingManager::instance;
  if (!pools || !pools->coinPool || !myBlockScript) {
    engine::LogError("GenerateCoinsInBlock", "no coin pool");
    return;
  }
  const float gap = GameManager::instance ? GameManager::instance->gapBetweenCoins : 6.0f;
  const float z = transform().position().z +
                  static_cast<float>(positionIndex) * myBlockScript->trainLength +
                  myBlockScript->initialTrainGap + kRowOffset;
  for (int k = 0; k < kCoinsPerRow; ++k) {
    engine::GameObject* coin = pools->coinPool->GetObject();
    if (!coin) return;
    coin->transform().SetPosition({LaneX(laneIndex), 0.0f, z + static_cast<float>(k) * gap});
    coin->SetActive(true);
  }
}

}  // namespace ld
