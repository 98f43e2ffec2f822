#pragma once
// What the main camera can see once the world is bent by the track curve: a box test against the
// view volume, and the part of a long box that shows, so the part behind the camera or past the
// far clip costs no vertices.
#include <glm/glm.hpp>

#include "platform/engine/physics.h"

namespace ld::sdl {

struct ViewLens {
  float nearClip, farClip, tanX, tanY;
};

// The curve: x += curve.x * d^2 and y += curve.y * d^2 in eye space, d the distance in front.
// Whether a world box can show on screen once bent. Conservative: it may say yes for a box just
// outside, never no for one inside.
bool InBentView(const engine::Bounds& box, const glm::mat4& view, const glm::vec4& curve,
                const ViewLens& lens);

// The unit box's local z range [-0.5, 0.5] cut into `chunks` equal pieces; the chunks at either
// end that cannot show (InBentView of their world box) are cut off. Returns the range left,
// lo >= hi when no chunk shows.
struct ZSpan {
  float lo = -0.5f, hi = 0.5f;
};
ZSpan VisibleZSpan(const glm::mat4& model, int chunks, const glm::mat4& view,
                   const glm::vec4& curve, const ViewLens& lens);

}  // namespace ld::sdl
