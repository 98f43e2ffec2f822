/*
 * Picks a template for each placement, then prefers switching a matching inactive block back on to
 * instantiating a new one. Every block made stays listed in placed_ beside the template pointer it
 * came from, and reuse compares those pointers. The template lists must therefore not be resized
 * once blocks exist, or the stored pointers can dangle and stop matching.
 */
#include "track/block_manager.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "track/block_script.h"
#include "track/generate_coins_in_block.h"

namespace ld {

void BlockManager::Awake() {
  instance = this;
  blockContainer = &engine::CreateObject("All Blocks");
  placed_.reserve(64);
}

void BlockManager::OnDestroy() {
  // A later manager may already have taken over instance; its pointer must survive this one's end.
  if (instance == this) instance = nullptr;
}

// A non-empty test list wins over everything and leaves isFirstBlock untouched; with three entries
// count runs 0, 1, 2, 0, and an out-of-range start falls back to 0.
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
  const glm::vec3 position = pos.transform().position();
  if (ReusePassedBlock(tmpl, position)) return;
  engine::GameObject& block =
      engine::Instantiate(*tmpl, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (blockContainer) block.transform().SetParent(&blockContainer->transform(), true);
  placed_.push_back({tmpl, engine::Ref<engine::GameObject>(&block)});
}

engine::GameObject* BlockManager::ReusePassedBlock(const engine::ObjectTemplate* tmpl,
                                                   const glm::vec3& position) {
  for (const Placed& p : placed_) {
    engine::GameObject* block = p.block.get();
    if (p.tmpl != tmpl || !block || block->destroyed() || block->activeSelf()) continue;
    auto* script = block->GetComponent<BlockScript>();
    // Before start-up the block's own Start calls are still to come and would lay its coins a
    // second time.
    if (!script || !script->startedUp()) continue;
    block->transform().SetPosition(position);
    // Gems picked up at the block's last place come back with it.
    for (engine::Transform* child : block->transform().children())
      child->gameObject().SetActive(true);
    block->SetActive(true);
    script->StartUp();
    // StartUp may swap the columns again, so the coins have to be laid after it.
    if (auto* coins = block->GetComponent<GenerateCoinsInBlock>()) coins->GenerateCoins();
    return block;
  }
  return nullptr;
}

int BlockManager::blocksInUse() const {
  int n = 0;
  for (const Placed& p : placed_)
    if (const engine::GameObject* b = p.block.get(); b && b->activeSelf()) ++n;
  return n;
}

}  // namespace ld
