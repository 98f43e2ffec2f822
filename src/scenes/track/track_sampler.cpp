/*
 * Steps the engine while pushing the runner forward in short hops, and after each hop copies the
 * newly settled stretch from the pools into the caller's layout.
 */
#include "scenes/track/track_sampler.h"

#include <algorithm>

#include "player/player_collision_detector.h"
#include "player/player_script.h"

namespace ld::scenes {

namespace {

constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TrackSampler::TrackSampler(engine::Engine& engine) : engine_(engine) {
  PlayerScript* runner = PlayerScript::instance;
  knownTo_ = runner ? runner->transform().position().z : 0.0f;
  // Carried through the obstacles and the pickups: it touches nothing on the way.
  if (auto* detector = runner ? runner->GetComponent<PlayerCollisionDetector>() : nullptr)
    detector->SetEnabled(false);
}

void TrackSampler::SampleTo(TrackLayout& layout, float z) {
  PlayerScript* runner = PlayerScript::instance;
  if (!runner) return;
  while (knownTo_ < z) {
    glm::vec3 at = runner->transform().position();
    // From 0 with z 1000 the first goal is min(1000, 290) - 250 = 40, so twenty strides settle the
    // track to 290. A z of 100 gives -150, and no step is run.
    const float goal = std::min(z, at.z + kPlacedAhead + 40.0f) - kPlacedAhead;
    while (at.z < goal) {
      at.z += kStride;
      runner->transform().SetPosition(at);
      engine_.Step(kDt);
    }
    const float to = at.z + kPlacedAhead;
    layout.AppendFromPools(knownTo_, to);
    knownTo_ = to;
  }
}

}  // namespace ld::scenes
