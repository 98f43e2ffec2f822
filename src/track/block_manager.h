#pragma once
// Chooses and creates the obstacle block of every platform placement: the first block of the scene,
// then random ones (or a fixed test sequence).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace ld {

class BlockManager : public engine::Component {
 public:
  static inline BlockManager* instance = nullptr;

  engine::ObjectTemplate firstBlock;
  std::vector<engine::ObjectTemplate> blockPrefabs;
  std::vector<engine::ObjectTemplate> testBlocks;
  engine::GameObject* blockContainer = nullptr;  // "All Blocks"
  int count = 0;
  bool isFirstBlock = true;

  void Awake() override;
  void OnDestroy() override;

  // One block at the platform root's world position, as a child of "All Blocks".
  void GenerateBlock(engine::GameObject& pos);

  // Blocks made so far: one per platform placement, since blocks are never reused.
  int blocksMade() const { return made_; }
  // Blocks still active (a block template may carry a removal child that deactivates it once
  // passed).
  int blocksInUse() const;

 private:
  const engine::ObjectTemplate* ChooseTemplate();

  int made_ = 0;
};

}  // namespace ld
