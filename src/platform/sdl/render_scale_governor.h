#pragma once
// The automatic render scale: watches the frame times and lowers the scale of the 3D picture
// while the frames run over their budget, then tries a step up again after a long stretch of
// frames within it. A step up that makes the frames run over again is taken back, and the next try
// waits twice as long, so the scale does not flap between two steps. A step down that does not make
// the frames faster is taken back too, and no step down is tried for a long while after: on a
// software rasterizer the copy of a smaller picture into the window can cost what it saves.
#include <vector>

namespace ld::sdl {

class RenderScaleGovernor {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr int kWindow = 30;       // frames judged together
  static constexpr int kSettleTries = 4;   // windows within budget before a step up
  static constexpr int kHoldWindows = 40;  // windows without a step down after one that did not pay

  explicit RenderScaleGovernor(double budgetMs = 1000.0 / 60.0);
  // One frame's time in milliseconds; returns the scale to draw the next frame with.
  float AddFrame(double frameMs);
  float scale() const { return scale_; }

 private:
  double budgetMs_;
  float scale_ = 1.0f;
  std::vector<float> window_;
  int goodWindows_ = 0;
  int patience_ = kSettleTries;  // windows within budget needed before the next step up
  bool justRaised_ = false;
  bool lowered_ = false;  // the last window stepped down: the next one checks that it paid
  float loweredFromScale_ = 1.0f;
  double loweredFromMedian_ = 0.0;
  int hold_ = 0;
};

}  // namespace ld::sdl
