/*
 * Keeps one record per drawn frame and works out figures only when asked. AddFrame appends in time
 * order, and the frame and swap percentiles share one routine that copies the wanted tail of the
 * records, leaving their order intact. Report joins those figures with draw counts, peak memory
 * and the start-up timeline. The first AddFrame also fixes the time from launch to first frame, so
 * it belongs right after the first swap.
 */
#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/sdl/startup_timeline.h"

namespace ld::sdl {
namespace {

// The start-up frames (the first scene's load, shaders compiled on first use) are not what a player
// sees while playing: a long session leaves them out of its figures.
int SkippedFrames(int frames) {
  // A session of 120 frames counts them all; one of 121 leaves out 60 and counts 61.
  return frames > 120 ? 60 : 0;
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value, the
// third smallest of 4, which is also what Percentile picks at 0.5.
template <typename T>
T MedianOf(std::vector<T> values) {
  if (values.empty()) return T{};
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

}  // namespace

// A launching script may name the moment it started the program, so the figure includes the
// loading of the program and its libraries.
FrameStats::FrameStats() : launchNs_(StartupTimeline::LaunchNs()) {
  frames_.reserve(4096);
}

void FrameStats::AddFrame(double frameSeconds, double swapSeconds, int drawCalls,
                          std::int64_t vertices) {
  if (firstFrameMs_ < 0.0) firstFrameMs_ = (StartupTimeline::NowNs() - launchNs_) / 1e6;
  frames_.push_back({static_cast<float>(frameSeconds * 1000.0),
                     static_cast<float>(swapSeconds * 1000.0), drawCalls, vertices});
}

double FrameStats::Percentile(double fraction, int skip, bool swap) const {
  // Clamping keeps the subtraction below from wrapping when skip exceeds the frame count.
  const int from = std::clamp(skip, 0, frames());
  std::vector<float> values;
  values.reserve(frames_.size() - static_cast<std::size_t>(from));
  for (auto it = frames_.begin() + from; it != frames_.end(); ++it)
    values.push_back(swap ? it->swapMs : it->frameMs);
  if (values.empty()) return 0.0;
  // Adding 0.5 before truncating rounds to the nearest index: 100 values at 0.99 give 98.51, so
  // index 98, the 99th smallest.
  const auto at = static_cast<std::size_t>(
      std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double FrameStats::MedianMs(int skip) const {
  return Percentile(0.5, skip, false);
}

double FrameStats::PercentileMs(double fraction, int skip) const {
  return Percentile(fraction, skip, false);
}

double FrameStats::RecentMedianMs(int count) const {
  // With fewer frames than asked for the skip goes negative and is clamped to 0: 30 frames and a
  // count of 60 use all 30.
  return Percentile(0.5, frames() - std::max(count, 1), false);
}

std::int64_t FrameStats::PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The number starts after the label's 6 characters; strtoll skips the blanks and stops at the
  // unit. Where the file or the line is absent the result is 0.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtoll(line.c_str() + 6, nullptr, 10);
  return 0;
}

std::string FrameStats::Report() const {
  const int skip = SkippedFrames(frames());
  std::vector<int> calls;
  std::vector<std::int64_t> vertices;
  int maxCalls = 0;
  std::int64_t maxVertices = 0;
  for (auto it = frames_.begin() + std::min(skip, frames()); it != frames_.end(); ++it) {
    calls.push_back(it->drawCalls);
    vertices.push_back(it->vertices);
    maxCalls = std::max(maxCalls, it->drawCalls);
    maxVertices = std::max(maxVertices, it->vertices);
  }
  const double median = MedianMs(skip), p99 = PercentileMs(0.99, skip);
  // Frames a second over the frames counted: their number over the time they took.
  double totalMs = 0.0;
  int counted = 0;
  for (auto it = frames_.begin() + std::min(skip, frames()); it != frames_.end(); ++it, ++counted)
    totalMs += it->frameMs;
  // A mean rate, so stalls weigh on it: nine frames of 10 ms and one of 110 make 50 a second,
  // though the median is still 10 ms.
  const double perSecond = totalMs > 0.0 ? counted * 1000.0 / totalMs : 0.0;
  char text[768];
  std::snprintf(text, sizeof text,
                "stats: frames %d (the first %d left out); frames a second %.1f\n"
                "stats: frame ms median %.2f p99 %.2f (p99/median %.2f); swap ms median %.2f "
                "p99 %.2f\n"
                "stats: draw calls per frame median %d max %d; vertices per frame median %lld "
                "max %lld\n"
                "stats: first frame %.0f ms after launch; peak resident memory %.1f MiB\n",
                frames(), std::min(skip, frames()), perSecond, median, p99,
                median > 0.0 ? p99 / median : 0.0, Percentile(0.5, skip, true),
                Percentile(0.99, skip, true), MedianOf(calls), maxCalls,
                static_cast<long long>(MedianOf(vertices)), static_cast<long long>(maxVertices),
                firstFrameMs_, static_cast<double>(PeakResidentKiB()) / 1024.0);
  std::string report = text;
  if (const std::string startup = StartupTimeline::Report(); !startup.empty())
    report += "stats: " + startup + "\n";
  return report;
}

}  // namespace ld::sdl
