#include "platform/engine/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "Physics";
// Slack for touching faces: a mover standing on a top, or stopped at a wall, does not overlap it.
constexpr float kTol = 1e-3f;
// A box that jumped further than this between two passes was placed, not moved (a platform moved to
// the front of the chain): sweeping it would drag it across everything in between.
constexpr float kTeleportDistance = 25.0f;

bool OverlapAxis(const Bounds& a, const Bounds& b, int axis) {
  return a.min[axis] < b.max[axis] - kTol && a.max[axis] > b.min[axis] + kTol;
}

Bounds Shifted(Bounds b, int axis, float by) {
  b.min[axis] += by;
  b.max[axis] += by;
  return b;
}

// Height of a ramp's top at world z, from its world box: rises along +z, clamped to its ends.
float RampTop(const Bounds& ramp, float z) {
  const float depth = ramp.max.z - ramp.min.z;
  if (!(depth > 0.0f)) return ramp.max.y;
  const float along = std::clamp((z - ramp.min.z) / depth, 0.0f, 1.0f);
  return ramp.min.y + along * (ramp.max.y - ramp.min.y);
}

bool IsAncestorOrSelf(const Transform* ancestor, const Transform* t) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// Parts of one body (an object and its children) never touch each other.
bool SameBody(const Collider& a, const Collider& b) {
  const Transform* ta = &a.transform();
  const Transform* tb = &b.transform();
  return IsAncestorOrSelf(ta, tb) || IsAncestorOrSelf(tb, ta);
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::uint64_t PairKey(unsigned a, unsigned b) {
  const unsigned lo = std::min(a, b), hi = std::max(a, b);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

}  // namespace

struct PhysicsWorld::State {
  struct Entry {
    Collider* collider;
    unsigned id;
    Bounds prev;   // box at the last pass
    Bounds swept;  // this pass: from prev to now
    bool hasPrev;
  };
  struct Found {
    std::uint64_t key;
    Collider* dynamicSide;
    Collider* otherSide;
    unsigned dynamicId;
    unsigned otherId;
  };
  struct Begin {
    Ref<Collider> dynamicSide;
    Ref<Collider> otherSide;
    unsigned dynamicId;
    unsigned otherId;
  };
  struct Solid {
    Bounds box;
    bool ramp;
  };

  std::vector<Entry> entries;
  // Broad phase: entry indices sorted by the swept box's low z, with the running maximum of the
  // high z along that order, so a query walks back only as far as a box can still reach. The order
  // is kept from pass to pass: boxes move little between two passes, so re-sorting it by insertion
  // costs about one look at each.
  std::vector<int> order;
  std::vector<float> reachZ;
  std::vector<int> dynamics;
  std::vector<Found> found;
  std::vector<std::uint64_t> pairs;  // overlaps standing after the last pass, sorted
  std::vector<Begin> begins;
  std::vector<Solid> solids;  // scratch of Move
  unsigned nextId = 1;
  bool inPass = false;

  bool Registered(const PhysicsWorld* world, const Collider& c, unsigned id) const {
    return c.world_ == world && c.slot_ >= 0 && c.slot_ < static_cast<int>(entries.size()) &&
           entries[static_cast<std::size_t>(c.slot_)].collider == &c &&
           entries[static_cast<std::size_t>(c.slot_)].id == id;
  }
};

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {
  // Room for a run's colliders from the start: the count of those registered at once creeps up
  // over a long run, and each new high must not grow the lists in the middle of a frame.
  State& s = *state_;
  s.entries.reserve(1024);
  s.order.reserve(1024);
  s.reachZ.reserve(1024);
  s.solids.reserve(256);
  // And for the overlaps of a frame: the magnet's reach over a flight's coin line meets dozens.
  s.dynamics.reserve(64);
  s.found.reserve(256);
  s.begins.reserve(256);
  s.pairs.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  for (const State::Entry& e : state_->entries) {
    e.collider->world_ = nullptr;
    e.collider->slot_ = -1;
  }
}

void PhysicsWorld::Add(Collider& collider) {
  State& s = *state_;
  if (collider.world_ == this && collider.slot_ >= 0) return;
  if (collider.world_) collider.world_->Remove(collider);
  if (s.nextId == 0) s.nextId = 1;  // after wrapping: 0 never names a registration
  collider.world_ = this;
  collider.slot_ = static_cast<int>(s.entries.size());
  collider.id_ = s.nextId++;
  s.entries.push_back({&collider, collider.id_, {}, {}, false});
  s.order.push_back(collider.slot_);
}

void PhysicsWorld::Remove(Collider& collider) {
  State& s = *state_;
  if (collider.world_ != this || collider.slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(collider.slot_);
  const unsigned id = collider.id_;
  const int last = static_cast<int>(s.entries.size()) - 1;
  std::erase(s.order, static_cast<int>(slot));
  if (static_cast<int>(slot) != last) {
    s.entries[slot] = s.entries.back();
    s.entries[slot].collider->slot_ = static_cast<int>(slot);
    std::replace(s.order.begin(), s.order.end(), last, static_cast<int>(slot));
  }
  s.entries.pop_back();
  collider.world_ = nullptr;
  collider.slot_ = -1;
  // Its overlaps end silently: when it comes back it is a new collider and touches anew.
  std::erase_if(s.pairs, [id](std::uint64_t key) {
    return static_cast<unsigned>(key >> 32) == id || static_cast<unsigned>(key) == id;
  });
}

Collider* PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, float* hitDistance) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return nullptr;
  const glm::vec3 d = direction / length;
  Collider* best = nullptr;
  float bestT = maxDistance;
  for (const State::Entry& e : state_->entries) {
    const Bounds b = e.collider->bounds();
    // Slabs: the ray's span inside each pair of faces; a box is met where all three spans meet.
    float enter = 0.0f, leave = bestT;
    bool misses = false;
    for (int axis = 0; axis < 3 && !misses; ++axis) {
      if (std::fabs(d[axis]) < 1e-9f) {
        misses = origin[axis] < b.min[axis] || origin[axis] > b.max[axis];
        continue;
      }
      float t0 = (b.min[axis] - origin[axis]) / d[axis];
      float t1 = (b.max[axis] - origin[axis]) / d[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      misses = enter > leave;
    }
    if (misses || enter > bestT || (best && enter == bestT)) continue;
    best = e.collider;
    bestT = enter;
  }
  if (best && hitDistance) *hitDistance = bestT;
  return best;
}

int PhysicsWorld::colliderCount() const {
  return static_cast<int>(state_->entries.size());
}
int PhysicsWorld::overlapCount() const {
  return static_cast<int>(state_->pairs.size());
}

void PhysicsWorld::FindContacts() {
  State& s = *state_;
  if (s.inPass) {
    // A trigger callback that steps physics again would report half-finished overlaps.
    LogWarning(kModule, "contact pass asked for from inside a trigger callback; ignored");
    return;
  }
  s.inPass = true;

  // 1. This pass's boxes, swept from the last pass's.
  s.dynamics.clear();
  for (std::size_t i = 0; i < s.entries.size(); ++i) {
    State::Entry& e = s.entries[i];
    const Bounds now = e.collider->bounds();
    const glm::vec3 step = now.center() - e.prev.center();
    const bool moved = e.hasPrev && glm::dot(step, step) <= kTeleportDistance * kTeleportDistance;
    e.swept = moved ? Bounds::Union(e.prev, now) : now;
    e.prev = now;
    e.hasPrev = true;
    if (e.collider->dynamic) s.dynamics.push_back(static_cast<int>(i));
  }
  const auto lowZ = [&s](int index) {
    return s.entries[static_cast<std::size_t>(index)].swept.min.z;
  };
  const std::size_t n = s.order.size();
  std::size_t moves = 0;
  for (std::size_t k = 1; k < n && moves <= 16 * n; ++k) {
    const int v = s.order[k];
    const float z = lowZ(v);
    std::size_t j = k;
    for (; j > 0 && lowZ(s.order[j - 1]) > z; --j, ++moves) s.order[j] = s.order[j - 1];
    s.order[j] = v;
  }
  // Far from sorted (a freshly built scene): sort outright.
  if (moves > 16 * n)
    std::sort(s.order.begin(), s.order.end(), [&](int a, int b) { return lowZ(a) < lowZ(b); });
  s.reachZ.resize(s.order.size());
  float reach = -std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < s.order.size(); ++k) {
    reach = std::max(reach, s.entries[static_cast<std::size_t>(s.order[k])].swept.max.z);
    s.reachZ[k] = reach;
  }

  // 2. Overlaps standing now: a dynamic collider against every non-dynamic one, a trigger on at
  // least one side.
  s.found.clear();
  for (const int di : s.dynamics) {
    const State::Entry& d = s.entries[static_cast<std::size_t>(di)];
    const auto end =
        std::lower_bound(s.order.begin(), s.order.end(), d.swept.max.z, [&s](int index, float z) {
          return s.entries[static_cast<std::size_t>(index)].swept.min.z < z;
        });
    for (auto k = static_cast<std::ptrdiff_t>(end - s.order.begin()) - 1;
         k >= 0 && s.reachZ[static_cast<std::size_t>(k)] > d.swept.min.z; --k) {
      const State::Entry& o =
          s.entries[static_cast<std::size_t>(s.order[static_cast<std::size_t>(k)])];
      if (o.collider->dynamic) continue;
      if (!d.collider->isTrigger && !o.collider->isTrigger) continue;
      if (!d.swept.Intersects(o.swept)) continue;
      if (SameBody(*d.collider, *o.collider)) continue;
      s.found.push_back({PairKey(d.id, o.id), d.collider, o.collider, d.id, o.id});
    }
  }
  std::sort(s.found.begin(), s.found.end(),
            [](const State::Found& a, const State::Found& b) { return a.key < b.key; });

  // 3. Begins are the overlaps that did not stand after the last pass; the rest carry on, and
  // those no longer found have ended.
  s.begins.clear();
  for (const State::Found& f : s.found)
    if (!std::binary_search(s.pairs.begin(), s.pairs.end(), f.key))
      s.begins.push_back({f.dynamicSide, f.otherSide, f.dynamicId, f.otherId});
  s.pairs.clear();
  for (const State::Found& f : s.found) s.pairs.push_back(f.key);

  // 4. Report. A callback may deactivate, destroy or move either side or others: each side is told
  // only while the overlap still stands, and nothing above is looked at again.
  const auto notify = [](Collider& self, Collider& other) {
    GameObject& object = self.gameObject();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component* c = object.components()[i].get();
      if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
    }
  };
  for (std::size_t i = 0; i < s.begins.size(); ++i) {
    const State::Begin& b = s.begins[i];
    const auto standing = [&]() -> bool {
      Collider* d = b.dynamicSide.get();
      Collider* o = b.otherSide.get();
      return d && o && s.Registered(this, *d, b.dynamicId) && s.Registered(this, *o, b.otherId);
    };
    if (standing()) notify(*b.dynamicSide.get(), *b.otherSide.get());
    if (standing()) notify(*b.otherSide.get(), *b.dynamicSide.get());
  }
  s.begins.clear();
  s.inPass = false;
}

unsigned PhysicsWorld::Move(CharacterController& mover, const glm::vec3& motion, bool& grounded) {
  State& s = *state_;
  grounded = false;
  unsigned flags = CollidedNone;
  if (!Finite(motion)) {
    LogWarning(kModule,
               "mover '" + mover.gameObject().name + "' asked to move by a non-finite step");
    return flags;
  }
  Transform& self = mover.transform();
  const glm::vec3 start = self.position();
  Bounds box = mover.bounds();
  const float step = std::max(0.0f, mover.stepOffset);
  const float skin = std::max(0.0f, mover.skinWidth);

  // Solids near the path: non-trigger, non-dynamic, registered (enabled and active), not part of
  // the mover itself.
  Bounds reach = Bounds::Union(box, {box.min + motion, box.max + motion});
  const glm::vec3 pad(skin + 0.1f + step + 2.0f * glm::length(motion));
  reach.min -= pad;
  reach.max += pad;
  s.solids.clear();
  for (const State::Entry& e : s.entries) {
    const Collider& c = *e.collider;
    if (&c == &mover || c.isTrigger || c.dynamic) continue;
    const Bounds b = c.bounds();
    if (!b.Intersects(reach)) continue;
    if (IsAncestorOrSelf(&self, &c.transform())) continue;
    s.solids.push_back({b, c.shape == ColliderShape::Ramp});
  }

  glm::vec3 delta(0.0f);

  // --- y: land on the highest top under the footprint, or stop under a ceiling ---------------
  {
    float dy = motion.y;
    if (dy <= 0.0f) {
      float floor = -std::numeric_limits<float>::infinity();
      for (const State::Solid& so : s.solids) {
        if (!OverlapAxis(so.box, box, 0) || !OverlapAxis(so.box, box, 2)) continue;
        const float top = so.ramp ? RampTop(so.box, box.max.z) : so.box.max.y;
        // A little below the feet still counts (float error); a ramp's surface is followed down
        // to the step height, since the mover may have sunk into it by a slanted move.
        const float below = so.ramp ? step : std::max(skin, kTol);
        if (top > box.min.y + below) continue;
        floor = std::max(floor, top);
      }
      if (box.min.y + dy <= floor + 1e-4f) {
        dy = floor - box.min.y;
        flags |= CollidedBelow;
        grounded = true;
      }
    } else {
      float ceiling = std::numeric_limits<float>::infinity();
      for (const State::Solid& so : s.solids) {
        if (!OverlapAxis(so.box, box, 0) || !OverlapAxis(so.box, box, 2)) continue;
        if (so.box.min.y < box.max.y - kTol) continue;
        ceiling = std::min(ceiling, so.box.min.y);
      }
      if (box.max.y + dy > ceiling) {
        dy = std::max(0.0f, ceiling - box.max.y);
        flags |= CollidedAbove;
      }
    }
    box = Shifted(box, 1, dy);
    delta.y += dy;
  }

  // --- x, then z: stop at walls, step onto ledges and ramps -----------------------------------
  const auto horizontal = [&](int axis, float d) {
    if (d == 0.0f) return;
    const int other = axis == 0 ? 2 : 0;
    const float dir = d > 0.0f ? 1.0f : -1.0f;
    const auto gapTo = [&](const Bounds& b) {
      return dir > 0.0f ? b.min[axis] - box.max[axis] : box.min[axis] - b.max[axis];
    };
    const auto climbableRamp = [&](const Bounds& ramp) {
      return box.min.y >= RampTop(ramp, box.max.z) - step;
    };
    float allowed = std::abs(d);

    // Walls: what is ahead, too high to step onto, and not already around the mover.
    for (const State::Solid& so : s.solids) {
      if (!OverlapAxis(so.box, box, other)) continue;
      if (so.box.min.y >= box.max.y - kTol) continue;  // overhead
      const float top = so.ramp ? RampTop(so.box, box.max.z) : so.box.max.y;
      if (top <= box.min.y + kTol && !so.ramp) continue;  // underfoot
      if (OverlapAxis(so.box, box, axis)) continue;       // already inside: let it out
      const float gap = gapTo(so.box);
      if (gap < -kTol || gap >= std::abs(d) + skin) continue;  // behind, or out of reach
      if (so.ramp ? climbableRamp(so.box) : so.box.max.y - box.min.y <= step + kTol) continue;
      allowed = std::min(allowed, std::max(0.0f, gap - skin));
    }

    // Ledges and ramps reached by the allowed move lift the mover onto their tops.
    const Bounds moved = Shifted(box, axis, dir * allowed);
    float lift = 0.0f;
    float nearestStep = std::numeric_limits<float>::infinity();
    for (const State::Solid& so : s.solids) {
      if (!OverlapAxis(so.box, moved, other) || !OverlapAxis(so.box, moved, axis)) continue;
      if (so.box.min.y >= moved.max.y - kTol) continue;
      float top;
      if (so.ramp) {
        if (!climbableRamp(so.box)) continue;
        top = RampTop(so.box, moved.max.z);
      } else {
        if (OverlapAxis(so.box, box, axis) && so.box.max.y > box.min.y + std::max(skin, kTol))
          continue;  // it was around the mover before this move
        top = so.box.max.y;
        if (top - box.min.y > step + kTol) continue;
      }
      if (top - box.min.y <= kTol) continue;
      lift = std::max(lift, top - box.min.y);
      nearestStep = std::min(nearestStep, std::max(0.0f, gapTo(so.box)));
    }

    if (lift > 0.0f) {
      // No headroom: the ledge is a wall after all.
      const Bounds lifted = Shifted(moved, 1, lift);
      bool blocked = false;
      for (const State::Solid& so : s.solids) {
        if (!OverlapAxis(so.box, lifted, 0) || !OverlapAxis(so.box, lifted, 2)) continue;
        const float top = so.ramp ? RampTop(so.box, lifted.max.z) : so.box.max.y;
        if (lifted.min.y < top - kTol && lifted.max.y > so.box.min.y + kTol) {
          blocked = true;
          break;
        }
      }
      if (blocked) {
        lift = 0.0f;
        allowed = std::min(allowed, std::max(0.0f, nearestStep - skin));
      }
    }

    if (allowed < std::abs(d) - 1e-5f) flags |= CollidedSides;
    box = Shifted(Shifted(box, axis, dir * allowed), 1, lift);
    delta[axis] += dir * allowed;
    delta.y += lift;
    if (lift > 0.0f && motion.y <= 0.0f) {
      flags |= CollidedBelow;
      grounded = true;
    }
  };
  horizontal(0, motion.x);
  horizontal(2, motion.z);

  self.SetPosition(start + delta);
  return flags;
}

}  // namespace ld::engine
