#include "track/hammer_movement.h"

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "track/object_pooling.h"

namespace ld {

namespace {

// The tags of the volumes an obstacle carries (those that end a run or send the runner back);
// coins, gems and pickups carry others and are never knocked out.
constexpr std::string_view kObstacleTags[] = {"Train", "SmallBarigade", "LargeBarigade",
                                              "Side Collider"};

}  // namespace

void HammerMovement::Start() {
  Down();
}

void HammerMovement::Down() {
  engine::Tween::RotateLocalTo(gameObject(), {0.0f, direction, 0.0f}, 0.3f);
  Invoke("Up", 1.0f);
}

void HammerMovement::Up() {
  engine::Tween::RotateLocalTo(gameObject(), glm::vec3(0.0f), 0.5f);
  Invoke("Down", 1.0f);
}

bool HammerMovement::KnocksOut(const engine::GameObject& hit) {
  for (int layer : kSparedLayers)
    if (hit.layer == layer) return false;
  bool obstacle = false;
  for (std::string_view tag : kObstacleTags) obstacle = obstacle || hit.CompareTag(tag);
  if (!obstacle) return false;
  const engine::Transform* parent = hit.transform().parent();
  if (!parent) return false;
  // A pool holds its objects as children: switching the pool off would hide every object of it.
  return parent->gameObject().GetComponent<ObjectPooling>() == nullptr;
}

void HammerMovement::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& hit = other.gameObject();
  if (!KnocksOut(hit)) return;
  hit.transform().parent()->gameObject().SetActive(false);
}

}  // namespace ld
