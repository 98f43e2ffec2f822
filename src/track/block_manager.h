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

  int blocksMade() const { return static_cast<int>(placed_.size()); }
  int blocksInUse() const;

 private:
  const engine::ObjectTemplate* ChooseTemplate();
  engine::GameObject* ReusePassedBlock(const engine::ObjectTemplate* tmpl,
                                       const glm::vec3& position);

  // Every block made, with its template. A block whose template carries a removal child
  // (DestroyObstacle at its far end) is deactivated once passed, and a passed block of the chosen
  // template is placed again instead of a new copy: the chain runs for hours without "All Blocks"
  // growing.
  struct Placed {
    const engine::ObjectTemplate* tmpl;
    engine::Ref<engine::GameObject> block;
  };
  std::vector<Placed> placed_;
};

}  // namespace ld
