/*
 * Start records the children's local positions and the object's own world position; Update writes
 * them back whenever that world position differs from the last one seen.
 */
#include "scenes/track/crossing_again.h"

#include "platform/engine/transform.h"

namespace ld::scenes {

void CrossingAgain::Start() {
  starts_.clear();
  for (const engine::Transform* child : transform().children())
    starts_.push_back(child->localPosition);
  placedAt_ = transform().position();
}

void CrossingAgain::Update() {
  const glm::vec3 now = transform().position();
  if (now == placedAt_) return;
  placedAt_ = now;
  const auto& children = transform().children();
  // Children added after Start have no recorded position and are left alone.
  for (std::size_t i = 0; i < children.size() && i < starts_.size(); ++i)
    children[i]->localPosition = starts_[i];
}

}  // namespace ld::scenes
