#pragma once
// Walks the run scene's runner along the track without playing it, so that the generator lays its
// blocks platform after platform as it does in a run (the chain moves passed platforms ahead before
// the first tap too), and collects what it placed: the volumes of the obstacles, after the blocks'
// mirroring and the town's hammer. For the fairness checker's long runs and its property tests.
#include "platform/engine/engine.h"
#include "track/track_volumes.h"

namespace ld::scenes {

class TrackSampler {
 public:
  // Units the runner is carried each frame: under one platform a second, the pace at which the
  // chain's once-a-second checks move platforms ahead.
  static constexpr float kStride = 2.0f;
  // How far ahead of the runner the track is known to be placed (and hammered) for good.
  static constexpr float kPlacedAhead = 250.0f;

  // `engine` has the run scene "Game Play" loaded and not started.
  explicit TrackSampler(engine::Engine& engine);

  // Walks on until the volumes are known up to `z` and appends them to `layout`.
  void SampleTo(TrackLayout& layout, float z);
  float knownTo() const { return knownTo_; }

 private:
  engine::Engine& engine_;
  float knownTo_;
};

}  // namespace ld::scenes
