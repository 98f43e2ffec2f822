#pragma once
// The platform chain: a fixed set of platforms laid end to end along +z. A passed platform moves to
// the far end with a new block, so the track looks endless with a constant number of platforms.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ld {

class PlatformManager : public engine::Component {
 public:
  static inline PlatformManager* instance = nullptr;
  static constexpr const char* kSpawnPointName = "Spwan Point";

  glm::vec3 startPos{0.0f};
  std::vector<engine::ObjectTemplate> platform;
  glm::vec3 spawnPoint{0.0f};
  int minNoOfPlatform = 4;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GenerateInitialPlatforms();
  // Moves a passed platform (its root) to the far end of the chain and fills it anew.
  void RePosition(engine::GameObject& temp);

  // The platforms of the chain, in creation order.
  const std::vector<engine::GameObject*>& platforms() const { return platforms_; }

 private:
  // The world position of a platform's far end ("Spwan Point"), or its root's when it has none.
  static glm::vec3 FarEnd(engine::GameObject& platformRoot);

  std::vector<engine::GameObject*> platforms_;
};

}  // namespace ld
