#pragma once
// The engine's side of physics: the registry of enabled colliders with a broad phase along z, the
// character mover's sweep, and the trigger contact pass (see physics.h for the rules).
#include <glm/glm.hpp>
#include <memory>

namespace ld::engine {

class Collider;
class CharacterController;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(Collider& collider);     // on enable
  void Remove(Collider& collider);  // on disable or destroy: ends its overlaps silently
  // Moves the controller's object; sets grounded; returns CollisionFlags.
  unsigned Move(CharacterController& controller, const glm::vec3& motion, bool& grounded);
  // Finds overlaps begun since the last pass and reports each once to both sides, then remembers
  // every collider's box as its "previous" box for the next sweep.
  void FindContacts();
  // The enabled collider whose box a ray meets first within maxDistance (direction need not be
  // unit length), and the distance along the unit direction to where it enters the box; null when
  // the ray meets none. Every collider counts, triggers included.
  Collider* Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    float* hitDistance = nullptr) const;
  int colliderCount() const;
  int overlapCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ld::engine
