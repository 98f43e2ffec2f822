#include "platform/sdl/render_scale_governor.h"

#include <algorithm>
#include <cmath>

namespace ld::sdl {
namespace {

// Over budget: a frame more than a tenth over it (a 60 Hz budget's vsync jitter stays under).
constexpr double kOver = 1.1;
constexpr int kMaxPatience = 64;
// A step down that leaves the frames no more than this much faster did not pay.
constexpr double kGain = 0.92;

}  // namespace

RenderScaleGovernor::RenderScaleGovernor(double budgetMs)
    : budgetMs_(std::isfinite(budgetMs) && budgetMs > 0.0 ? budgetMs : 1000.0 / 60.0) {
  window_.reserve(kWindow);
}

float RenderScaleGovernor::AddFrame(double frameMs) {
  if (!std::isfinite(frameMs) || frameMs < 0.0) return scale_;
  window_.push_back(static_cast<float>(frameMs));
  if (static_cast<int>(window_.size()) < kWindow) return scale_;
  // The median: one slow frame (a scene load, a hitch) is not a trend.
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  const double median = window_[kWindow / 2];
  window_.clear();
  if (lowered_) {
    // A step down must pay: where pixels are not what costs (the frame waits on something else,
    // or the offscreen copy costs as much as it saves) the full picture comes back.
    lowered_ = false;
    if (median > loweredFromMedian_ * kGain) {
      scale_ = loweredFromScale_;
      hold_ = kHoldWindows;
      return scale_;
    }
  }
  if (hold_ > 0) --hold_;
  if (median > budgetMs_ * kOver && hold_ == 0 && scale_ > kMinScale) {
    goodWindows_ = 0;
    if (justRaised_) patience_ = std::min(patience_ * 2, kMaxPatience);
    justRaised_ = false;
    // Pixels cost about in proportion to their count: aim straight for the budget.
    const double aim = scale_ * std::sqrt(budgetMs_ / median);
    const float lower = std::floor(static_cast<float>(aim) / kStep + 1e-3f) * kStep;
    lowered_ = true;
    loweredFromScale_ = scale_;
    loweredFromMedian_ = median;
    scale_ = std::max(kMinScale, std::min(lower, scale_ - kStep));
    return scale_;
  }
  if (median > budgetMs_ * kOver) return scale_;
  justRaised_ = false;
  if (scale_ < 1.0f && ++goodWindows_ >= patience_) {
    goodWindows_ = 0;
    scale_ = std::min(1.0f, scale_ + kStep);
    justRaised_ = true;
  }
  return scale_;
}

}  // namespace ld::sdl
