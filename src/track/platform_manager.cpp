/*
 * Builds the platform chain and extends it through spawnPoint, the world position for the next
 * platform's root. Start lays the first platforms there, and RePosition later moves an existing
 * one there. Both then advance spawnPoint to that platform's far end and ask the block manager, if
 * there is one, for a new block.
 */
#include "track/platform_manager.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/log.h"
#include "track/active_random_line.h"
#include "track/block_manager.h"
#include "track/power_up_generator.h"

namespace ld {

void PlatformManager::Awake() {
  instance = this;
}

void PlatformManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlatformManager::Start() {
  spawnPoint = startPos;
  GenerateInitialPlatforms();
}

glm::vec3 PlatformManager::FarEnd(engine::GameObject& platformRoot) {
  if (engine::Transform* end = platformRoot.transform().Find(kSpawnPointName))
    return end->position();
  engine::LogError("PlatformManager", "platform '" + platformRoot.name + "' has no Spwan Point");
  return platformRoot.transform().position();
}

void PlatformManager::GenerateInitialPlatforms() {
  if (platform.empty()) {
    engine::LogError("PlatformManager", "no platform templates");
    return;
  }
  if (static_cast<int>(platform.size()) < minNoOfPlatform)
    engine::LogWarning("PlatformManager", "fewer platform templates than platforms; reusing them");
  platforms_.reserve(static_cast<size_t>(minNoOfPlatform > 0 ? minNoOfPlatform : 0));
  for (int i = 0; i < minNoOfPlatform; ++i) {
    // Keeps the chain centred: a far-end marker off to one side would otherwise shift the next
    // platform in x.
    spawnPoint.x = 0.0f;
    // With 3 templates and 4 platforms, i = 3 takes template 0 again.
    const engine::ObjectTemplate& tmpl = platform[static_cast<size_t>(i) % platform.size()];
    engine::GameObject& copy =
        engine::Instantiate(tmpl, spawnPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    spawnPoint = FarEnd(copy);
    if (i == 4 || i == 8 || i == 12) {
      if (PowerUpGenerator* generator = PowerUpGenerator::instance) {
        generator->GenerateRandomPower(spawnPoint + glm::vec3(0.0f, 0.0f, 5.0f));
        // GenerateRandomPower has just taken the slot; freeing it here lets a later offer in this
        // loop place something too.
        generator->isPowerOnScreen = false;
      }
    }
    copy.name = "Path # " + std::to_string(i);
    platforms_.push_back(&copy);
    if (BlockManager::instance) BlockManager::instance->GenerateBlock(copy);
  }
}

void PlatformManager::RePosition(engine::GameObject& temp) {
  if (temp.GetComponent<ActiveRandomLine>() && ActiveRandomLine::Instance)
    ActiveRandomLine::Instance->ActiveRandom();
  // The move comes before FarEnd is read, because the marker travels with the platform.
  temp.transform().SetPosition({0.0f, spawnPoint.y, spawnPoint.z});
  spawnPoint = FarEnd(temp);
  if (PowerUpGenerator::instance)
    PowerUpGenerator::instance->GenerateRandomPower(spawnPoint + glm::vec3(0.0f, 0.0f, 10.0f));
  if (BlockManager::instance) BlockManager::instance->GenerateBlock(temp);
}

}  // namespace ld
