/*
 * Collects a frame's shapes and lays their instances out in one array, with batches that name
 * ranges of it. The add methods store the instance once and sort only small items that point to
 * it. Build then orders the items and copies the instances in drawing order. A frame runs Clear,
 * the adds, then Build; Clear leaves the last built batches in place until the next Build.
 */
#include "platform/sdl/instance_batcher.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

namespace ld::sdl {

Instance MakeInstance(const glm::mat4& model, const glm::vec4& color, float emission,
                      const glm::vec4& curve) {
  // glm stores columns, so the transpose makes rows[i] a row: a move by 5 along x gives rows[0] =
  // (1, 0, 0, 5).
  const glm::mat4 rows = glm::transpose(model);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
  // the model matrix itself would tilt them.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  return {rows[0],   rows[1],   rows[2], normal[0],
          normal[1], normal[2], color,   glm::vec4(curve.x, curve.y, emission, 0.0f)};
}

void InstanceBatcher::Clear() {
  added_.clear();
  opaqueItems_.clear();
  transparentItems_.clear();
}

void InstanceBatcher::AddOpaque(Key key, float depth, const Instance& instance) {
  // The index is the size before the push, so this line has to come before the instance is added.
  opaqueItems_.push_back({key, depth, static_cast<int>(added_.size())});
  added_.push_back(instance);
}

void InstanceBatcher::AddTransparent(Key key, float depth, const Instance& instance) {
  transparentItems_.push_back({key, depth, static_cast<int>(added_.size())});
  added_.push_back(instance);
}

void InstanceBatcher::Build() {
  instances_.clear();
  opaqueBatches_.clear();
  transparentBatches_.clear();
  groups_.clear();

  // Opaque: by mesh and texture, nearest first within each; the groups nearest first too.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
    if (a.key.mesh != b.key.mesh) return a.key.mesh < b.key.mesh;
    if (a.key.texture != b.key.texture) return a.key.texture < b.key.texture;
    if (a.key.faces != b.key.faces) return a.key.faces < b.key.faces;
    return a.depth < b.depth;
  });
  for (int i = 0; i < static_cast<int>(opaqueItems_.size()); ++i) {
    const Item& item = opaqueItems_[static_cast<std::size_t>(i)];
    // Equal keys are neighbours after the sort, and the first of a run has its smallest depth.
    // Shapes A at 5, B at 2 and A at 1 sort to A1, A5, B2, giving group A (nearest 1, items 0 to
    // 2) and group B (nearest 2, items 2 to 3).
    if (groups_.empty() || !(groups_.back().key == item.key))
      groups_.push_back({item.key, item.depth, i, i});
    groups_.back().end = i + 1;
  }
  std::stable_sort(groups_.begin(), groups_.end(),
                   [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
  for (const Group& group : groups_) {
    opaqueBatches_.push_back(
        {group.key, static_cast<int>(instances_.size()), group.end - group.begin});
    for (int i = group.begin; i < group.end; ++i)
      instances_.push_back(
          added_[static_cast<std::size_t>(opaqueItems_[static_cast<std::size_t>(i)].instance)]);
  }

  // See-through: farthest first; a draw holds a run of neighbours with one key.
  std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : transparentItems_) {
    // A at 9, B at 7 and A at 5 make three batches: joining the two A would draw the nearer one
    // before B.
    if (transparentBatches_.empty() || !(transparentBatches_.back().key == item.key))
      transparentBatches_.push_back({item.key, static_cast<int>(instances_.size()), 0});
    ++transparentBatches_.back().count;
    instances_.push_back(added_[static_cast<std::size_t>(item.instance)]);
  }
}

}  // namespace ld::sdl
