#pragma once
// The automatic render scale: watches the frame times and lowers the scale of the 3D picture
// while the frames run over their budget, then tries a step up again after a long stretch of
// frames within it. A step up that makes the frames run over again is taken back, and the next try
// waits twice as long, so the scale does not flap between two steps.
#include <vector>

namespace ld::sdl {

class RenderScaleGovernor {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr int kWindow = 30;      // frames judged together
  static constexpr int kSettleTries = 4;  // windows within budget before a step up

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
};

}  // namespace ld::sdl
