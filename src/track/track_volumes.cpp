/*
 * Flattens the pooled obstacles into a list of boxes ordered by near end, which the runner model
 * and the text view can walk without touching game objects. Gathering filters by activity, tag and
 * depth, and then sorts. LowerBound searches by halving and RowsText stops at the first box past
 * its row, so both need that order: call Sort after changing volumes by hand.
 */
#include "track/track_volumes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "track/object_pooling.h"
#include "track/object_pooling_manager.h"

namespace ld {

namespace {

using Kind = TrackVolume::Kind;

// Returns false for any other tag and leaves kind unset, so the caller must test the result before
// using it.
bool KindOfTag(std::string_view tag, Kind& kind) {
  if (tag == "Train" || tag == "SmallBarigade") {
    kind = Kind::Deadly;
  } else if (tag == "LargeBarigade") {
    kind = Kind::DeadlyStanding;
  } else if (tag == "Side Collider") {
    kind = Kind::SendsBack;
  } else {
    return false;
  }
  return true;
}

// The range includes fromZ and excludes toZ, so adjoining pieces take each box once: one starting
// at 100 belongs to [100, 200), not to [0, 100).
void AddCollider(const engine::Collider& c, Kind kind, float fromZ, float toZ,
                 std::vector<TrackVolume>& out) {
  if (!c.enabled()) return;
  const engine::Bounds box = c.bounds();
  if (box.min.z < fromZ || box.min.z >= toZ) return;
  out.push_back({kind, box});
}

// One pooled obstacle: its solid body on the root, its tagged volumes on the children.
void AddObstacle(const engine::GameObject& object, float fromZ, float toZ,
                 std::vector<TrackVolume>& out) {
  if (const auto* body = object.GetComponent<engine::Collider>(); body && !body->isTrigger)
    AddCollider(*body, body->shape == engine::ColliderShape::Ramp ? Kind::Ramp : Kind::Body, fromZ,
                toZ, out);
  // Looks at direct children only, and skips those switched off or without a known tag.
  for (const engine::Transform* child : object.transform().children()) {
    const engine::GameObject& part = child->gameObject();
    Kind kind;
    if (!part.activeSelf() || !KindOfTag(part.tag, kind)) continue;
    if (const auto* volume = part.GetComponent<engine::Collider>())
      AddCollider(*volume, kind, fromZ, toZ, out);
  }
}

}  // namespace

namespace {

// Nearest first; ties by the rest of the box, so that the order never depends on the pools'.
bool Nearer(const TrackVolume& a, const TrackVolume& b) {
  // Exact comparisons keep this a strict ordering, as std::sort requires; a tolerance here could
  // break it.
  if (a.box.min.z != b.box.min.z) return a.box.min.z < b.box.min.z;
  if (a.box.min.x != b.box.min.x) return a.box.min.x < b.box.min.x;
  if (a.box.min.y != b.box.min.y) return a.box.min.y < b.box.min.y;
  return a.kind < b.kind;
}

}  // namespace

// std::sort, not a stable sort: a stable sort takes a buffer from the heap, and the autopilot
// gathers the track every frame.
void TrackLayout::Sort() {
  std::sort(volumes.begin(), volumes.end(), Nearer);
}

TrackLayout TrackLayout::OfPools(float fromZ) {
  TrackLayout layout;
  // A train car reaches back one car's length from its near end; anything nearer is behind.
  layout.AppendFromPools(fromZ - 40.0f, 1e30f);
  // For fromZ = 100 the gathering starts at 60: a box from 70 to 110 stays, while one from 65 to
  // 90 goes.
  std::erase_if(layout.volumes, [fromZ](const TrackVolume& v) { return v.box.max.z <= fromZ; });
  return layout;
}

// Does nothing without a pooling manager. It does not look for duplicates, so overlapping ranges
// would add the same box twice.
void TrackLayout::AppendFromPools(float fromZ, float toZ) {
  const ObjectPoolingManager* pools = ObjectPoolingManager::instance;
  if (!pools) return;
  const std::size_t first = volumes.size();
  for (const ObjectPooling* pool :
       {pools->redTrainPool, pools->greenTrainPool, pools->slantTrainPool, pools->smallBarigadePool,
        pools->largeBarigadePool}) {
    if (!pool) continue;
    for (const auto& entry : pool->objectArrayList) {
      const engine::GameObject* object = entry.get();
      if (object && object->activeSelf() && !object->destroyed())
        AddObstacle(*object, fromZ, toZ, volumes);
    }
  }
  // Only the new tail is sorted here. The whole list is sorted again just when the tail begins
  // nearer than the old end, so sampling forward piece by piece stays cheap.
  std::sort(volumes.begin() + static_cast<std::ptrdiff_t>(first), volumes.end(), Nearer);
  if (first > 0 && first < volumes.size() &&
      volumes[first].box.min.z < volumes[first - 1].box.min.z)
    Sort();
}

// Tests the far end, so a long box the runner is still beside is kept. Erasing preserves the
// order.
void TrackLayout::DropBefore(float z) {
  std::erase_if(volumes, [z](const TrackVolume& v) { return v.box.max.z < z; });
}

// Returns the list's size when nothing qualifies. A box that starts before z but reaches past it
// is not found, so a caller needing those must start further back.
std::size_t TrackLayout::LowerBound(float z) const {
  return static_cast<std::size_t>(
      std::lower_bound(volumes.begin(), volumes.end(), z,
                       [](const TrackVolume& v, float at) { return v.box.min.z < at; }) -
      volumes.begin());
}

std::string TrackLayout::RowsText(float fromZ, float toZ, float rowLength) const {
  std::string text;
  // Rows begin one unit before their multiple: with a length of 20, row 1 covers 19 up to 39. The
  // length must be positive.
  const int first = static_cast<int>(std::floor((fromZ + 1.0f) / rowLength));
  const int last = static_cast<int>(std::floor((toZ + 1.0f) / rowLength));
  for (int row = first; row <= last; ++row) {
    char lanes[4] = "...";
    const float z0 = static_cast<float>(row) * rowLength - 1.0f, z1 = z0 + rowLength;
    for (std::size_t i = LowerBound(z0 - 1.0f); i < volumes.size(); ++i) {
      const TrackVolume& v = volumes[i];
      if (v.box.min.z >= z1) break;
      if (v.box.min.z < z0) continue;
      const float x = v.box.center().x;
      const int lane = x < -1.5f ? 0 : (x > 1.5f ? 2 : 1);
      char& cell = lanes[lane];
      switch (v.kind) {
        case Kind::Body:
          cell = 'T';
          break;
        case Kind::Ramp:
          cell = 'S';
          break;
        case Kind::Deadly:
          // Of the deadly boxes only short, low ones are drawn, and only into an empty cell, so
          // they do not hide a T or S.
          if (v.box.size().z < 2.0f && v.box.max.y < 3.0f && cell == '.') cell = 'b';
          break;
        case Kind::DeadlyStanding:
          if (cell == '.') cell = 'B';
          break;
        case Kind::SendsBack:
          break;
      }
    }
    char line[48];
    std::snprintf(line, sizeof line, "  z %7.0f  %s\n", static_cast<double>(row) * rowLength,
                  lanes);
    text += line;
  }
  return text;
}

}  // namespace ld
