#pragma once
// Figures of a windowed session, for --stats and the frame-time overlay: the time of each frame
// from one buffer swap to the next, the time spent inside the swap (where a software rasterizer
// shades the frame), draw calls and vertices per frame, the time from launch to the first drawn
// frame and the peak resident memory.
#include <cstdint>
#include <string>
#include <vector>

namespace ld::sdl {

class FrameStats {
 public:
  FrameStats();
  // One drawn frame: the seconds since the previous frame's swap ended, the seconds the swap took,
  // and what the frame drew.
  void AddFrame(double frameSeconds, double swapSeconds, int drawCalls, std::int64_t vertices);
  int frames() const { return static_cast<int>(frames_.size()); }
  // Median and 99th percentile of the frame times after the first `skip` frames (start-up, the
  // scene's load), in milliseconds; 0 without frames.
  double MedianMs(int skip = 0) const;
  double PercentileMs(double fraction, int skip = 0) const;
  // The median of the last `count` frames, for the overlay.
  double RecentMedianMs(int count) const;
  // Milliseconds from the process's launch (LD_LAUNCH_NS, nanoseconds of CLOCK_REALTIME set by a
  // launching script, else this object's construction) to the end of the first swap; -1 before it.
  double firstFrameMs() const { return firstFrameMs_; }
  // The summary printed at the end of a --stats session.
  std::string Report() const;

  // Peak resident memory of the process in KiB (from the kernel's high-water mark).
  static std::int64_t PeakResidentKiB();

 private:
  struct Frame {
    float frameMs, swapMs;
    int drawCalls;
    std::int64_t vertices;
  };
  double Percentile(double fraction, int skip, bool swap) const;
  std::vector<Frame> frames_;
  double launchNs_ = 0;
  double firstFrameMs_ = -1.0;
};

}  // namespace ld::sdl
