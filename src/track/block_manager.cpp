#include "track/block_manager.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace ld {

void BlockManager::Awake() {
  instance = this;
  blockContainer = &engine::CreateObject("All Blocks");
}

void BlockManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const engine::ObjectTemplate* BlockManager::ChooseTemplate() {
  if (!testBlocks.empty()) {
    if (count < 0 || count >= static_cast<int>(testBlocks.size())) count = 0;
    const engine::ObjectTemplate* t = &testBlocks[static_cast<size_t>(count)];
    count = (count + 1) % static_cast<int>(testBlocks.size());
    return t;
  }
  if (isFirstBlock) {
    isFirstBlock = false;
    if (firstBlock) return &firstBlock;
    engine::LogError("BlockManager", "no firstBlock; using a random block");
  }
  if (blockPrefabs.empty()) {
    engine::LogError("BlockManager", "no blockPrefabs");
    return nullptr;
  }
  return &blockPrefabs[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(blockPrefabs.size())))];
}

void BlockManager::GenerateBlock(engine::GameObject& pos) {
  const engine::ObjectTemplate* tmpl = ChooseTemplate();
  if (!tmpl || !*tmpl) return;
  // Every placement gets a new block; the block of the platform's previous place stays there.
  engine::GameObject& block =
      engine::Instantiate(*tmpl, pos.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (blockContainer) block.transform().SetParent(&blockContainer->transform(), true);
  ++made_;
}

int BlockManager::blocksInUse() const {
  int n = 0;
  if (!blockContainer) return n;
  for (const engine::Transform* child : blockContainer->transform().children())
    if (child->gameObject().activeSelf()) ++n;
  return n;
}

}  // namespace ld
