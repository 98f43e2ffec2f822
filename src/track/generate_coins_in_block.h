#pragma once
// Lays coin rows in the free cells (empty or barricade) of its block, about half of them, after the
// block has been mirrored and filled.
#include <vector>

#include "platform/engine/component.h"
#include "track/item_type.h"

namespace ld {

class BlockScript;

class GenerateCoinsInBlock : public engine::Component {
 public:
  static constexpr int kCoinsPerRow = 3;
  static constexpr float kRowOffset = 3.0f;  // from the cell's start to the first coin

  BlockScript* myBlockScript = nullptr;
  // The block's own columns (not copies), as they stand after its mirroring.
  const std::vector<ItemType>* leftLaneItem = nullptr;
  const std::vector<ItemType>* centerLaneItem = nullptr;
  const std::vector<ItemType>* rightLaneItem = nullptr;

  void Start() override;
  void GenerateCoins();
  void GenerateCoins(int laneIndex, int positionIndex);

  static bool IsFree(ItemType item) { return item == ItemType::None || item == ItemType::Barigade; }
};

}  // namespace ld
