/*
 * Formats the overlay's text from the session's figures and keeps it, handing back the same string
 * until a quarter of a second has passed.
 */
#include "platform/sdl/frame_time_overlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/graphics_settings.h"

namespace ld::sdl {

const std::string& FrameTimeOverlay::Caption(const FrameStats& stats, const DrawTally& tally,
                                             float renderScale, int samples, double seconds) {
  constexpr double kRefresh = 0.25;
  // A clock that has stepped backwards also forces a new caption; otherwise the old one would stay
  // until the time caught up.
  if (madeAt_ >= 0.0 && seconds - madeAt_ < kRefresh && seconds >= madeAt_) return caption_;
  madeAt_ = seconds;
  constexpr int kWindow = 60;
  const double median = stats.RecentMedianMs(kWindow);
  // Fraction 1.0 is the slowest frame; skipping all but the last 60 matches the median's window.
  const double worst = stats.PercentileMs(1.0, std::max(stats.frames() - kWindow, 0));
  char text[160];
  std::snprintf(text, sizeof text,
                "%.1f ms  %.0f fps  worst %.1f\n%d calls  %lldk verts\nscale %.2f  %s", median,
                median > 0.0 ? 1000.0 / median : 0.0, worst, tally.calls,
                static_cast<long long>((tally.vertices + 500) / 1000), renderScale,
                samples > 1 ? (samples >= 4 ? "AA 4x" : "AA 2x")
                            : (samples == kSmoothEdges ? "AA smooth" : "AA off"));
  caption_ = text;
  return caption_;
}

}  // namespace ld::sdl
