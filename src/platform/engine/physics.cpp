#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_impl.h"
#include "platform/engine/physics_world.h"

namespace ld::engine {

Bounds Collider::bounds() const {
  // World position and scale walked up the parent chain directly: every pass asks this of every
  // collider, and the chain of 4x4 matrices costs several times more.
  const Transform& t = transform();
  glm::vec3 position = t.localPosition;
  glm::vec3 scale = t.localScale;
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    const glm::quat& q = p->localRotation;
    const glm::vec3 scaled = p->localScale * position;
    // Most parents are not turned: they skip the quaternion (which would leave the point as is).
    const bool turned = q.w != 1.0f || q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
    position = p->localPosition + (turned ? q * scaled : scaled);
    scale *= p->localScale;
  }
  const glm::vec3 middle = position + center * scale;
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  return {middle - half, middle + half};
}

float Collider::RampHeightAt(float worldZ) const {
  const Bounds b = bounds();
  const float depth = b.max.z - b.min.z;
  if (!(depth > 0.0f)) return b.max.y;
  const float along = std::clamp((worldZ - b.min.z) / depth, 0.0f, 1.0f);
  return b.min.y + along * (b.max.y - b.min.y);
}

void Collider::OnEnable() {
  gameObject().engine().impl().physics.Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

// A collider freed without its OnDisable (a component removed outside the lifecycle) must not stay
// in the registry as a dangling pointer.
Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

unsigned CharacterController::Move(const glm::vec3& motion) {
  const glm::vec3 before = transform().position();
  Engine& engine = gameObject().engine();
  flags_ = engine.impl().physics.Move(*this, motion, grounded_);
  const float dt = engine.time().deltaTime;
  velocity_ = dt > 0.0f ? (transform().position() - before) / dt : glm::vec3(0.0f);
  return flags_;
}

}  // namespace ld::engine
