#include "platform/sdl/bent_view.h"

#include <algorithm>
#include <limits>

namespace ld::sdl {
namespace {

// The world box of the unit box's slab between local z0 and z1.
engine::Bounds SlabBounds(const glm::mat4& model, float z0, float z1) {
  const glm::vec3 center = glm::vec3(model * glm::vec4(0.0f, 0.0f, 0.5f * (z0 + z1), 1.0f));
  const glm::vec3 half(0.5f, 0.5f, 0.5f * (z1 - z0));
  glm::vec3 extent(0.0f);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(model[axis])) * half[axis];
  return {center - extent, center + extent};
}

}  // namespace

// The bend only grows with distance, so the bent box lies within the box of its bent corners;
// that box is tested against the view volume in eye space (looking down -z).
bool InBentView(const engine::Bounds& box, const glm::mat4& view, const glm::vec4& curve,
                const ViewLens& lens) {
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                           i & 4 ? box.max.z : box.min.z);
    glm::vec3 p = glm::vec3(view * glm::vec4(corner, 1.0f));
    const float d = std::max(-p.z, 0.0f);
    p.x += curve.x * d * d;
    p.y += curve.y * d * d;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float nearest = -hi.z, farthest = -lo.z;
  if (farthest < lens.nearClip || nearest > lens.farClip) return false;
  const float halfWidth = lens.tanX * farthest, halfHeight = lens.tanY * farthest;
  return lo.x <= halfWidth && hi.x >= -halfWidth && lo.y <= halfHeight && hi.y >= -halfHeight;
}

ZSpan VisibleZSpan(const glm::mat4& model, int chunks, const glm::mat4& view,
                   const glm::vec4& curve, const ViewLens& lens) {
  chunks = std::max(chunks, 1);
  const float step = 1.0f / static_cast<float>(chunks);
  const auto shows = [&](int k) {
    const float z0 = -0.5f + static_cast<float>(k) * step;
    return InBentView(SlabBounds(model, z0, z0 + step), view, curve, lens);
  };
  int first = 0;
  while (first < chunks && !shows(first)) ++first;
  if (first == chunks) return {0.0f, 0.0f};
  int last = chunks - 1;
  while (last > first && !shows(last)) --last;
  // The ends stay exact where nothing was cut, so a box seen whole is drawn as before.
  return {first == 0 ? -0.5f : -0.5f + static_cast<float>(first) * step,
          last == chunks - 1 ? 0.5f : -0.5f + static_cast<float>(last + 1) * step};
}

}  // namespace ld::sdl
