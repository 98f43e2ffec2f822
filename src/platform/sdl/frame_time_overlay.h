#pragma once
// The frame-time overlay a player toggles with F3: the median frame time of the last second and
// the frame rate it makes, the slowest recent frame, draw calls and vertices of the last frame, and
// the render scale and anti-aliasing in use. The caption changes a few times a second only, so the
// text cache does not render a texture each frame.
#include <string>

#include "platform/sdl/draw_tally.h"
#include "platform/sdl/frame_stats.h"

namespace ld::sdl {

class FrameTimeOverlay {
 public:
  void Toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  // The caption for this frame, made again when `seconds` (wall time) has moved on enough;
  // `samples` is kSmoothEdges when the edges are smoothed instead of multisampled.
  const std::string& Caption(const FrameStats& stats, const DrawTally& tally, float renderScale,
                             int samples, double seconds);

 private:
  bool shown_ = false;
  double madeAt_ = -1.0;
  std::string caption_;
};

}  // namespace ld::sdl
