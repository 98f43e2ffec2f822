#pragma once
// Trigger volumes, solid boxes and ramps, and the character mover.
//
// Colliders are axis-aligned boxes in world space: the local box (center, size) is placed by the
// object's world position and scaled by its world scale; rotation is ignored. A ramp is a solid
// whose top rises along +z, from its bottom face at its low-z end to its top face at its high-z
// end.
//
// Trigger contacts are looked for between every "dynamic" collider (the character mover, and any
// collider marked dynamic, such as a volume carried by the runner) and every other collider, where
// at least one of the two is a trigger and not both are dynamic. Each side is tested over the box
// swept from its previous position to its current one, so a fast volume at a low frame rate cannot
// pass through another unseen. The begin of an overlap is reported once to the components of both
// objects (OnTriggerEnter); an overlap ends when the boxes part or either side is deactivated or
// destroyed.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace ld::engine {

class PhysicsWorld;

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool Intersects(const Bounds& o) const {
    return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y &&
           min.z < o.max.z && max.z > o.min.z;
  }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  static Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
  }
};

enum class ColliderShape { Box, Ramp };

class Collider : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool isTrigger = false;
  bool dynamic = false;  // looks for trigger contacts itself (see above)
  ColliderShape shape = ColliderShape::Box;

  Bounds bounds() const;  // world box now
  // For a ramp: the height of its top surface at world z (clamped to the ramp's ends).
  float RampHeightAt(float worldZ) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;                  // index in the world's registry
  unsigned id_ = 0;                // registration serial: a re-enabled collider is a new one
};

enum CollisionFlags : unsigned {
  CollidedNone = 0,
  CollidedSides = 1,  // blocked along x or z
  CollidedAbove = 2,
  CollidedBelow = 4,
};

// Moves its object by a displacement against the solid colliders, stepping onto ramps and low
// ledges. It is itself a dynamic, solid collider for trigger contacts.
class CharacterController : public Collider {
 public:
  CharacterController() {
    dynamic = true;
    center = {0.0f, 1.0f, 0.0f};
    size = {1.0f, 2.0f, 1.0f};
  }
  float stepOffset = 0.6f;  // highest ledge climbed without a jump
  float skinWidth = 0.02f;

  // Moves along y, then x, then z; stops each axis at the first solid. Moving onto a ramp lifts the
  // mover to the ramp's surface. Returns the CollisionFlags of this move.
  unsigned Move(const glm::vec3& motion);
  // True when the last Move was stopped from below (standing on a solid or a ramp).
  bool isGrounded() const { return grounded_; }
  unsigned collisionFlags() const { return flags_; }
  glm::vec3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  unsigned flags_ = CollidedNone;
  glm::vec3 velocity_{0.0f};
};

}  // namespace ld::engine
