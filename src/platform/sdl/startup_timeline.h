#pragma once
// Moments of the start-up up to the first drawn frame, in milliseconds after launch, for --stats:
// where the time before the first picture goes (the libraries, the saves, the window, the GL
// context, the font, the shaders, the first scene). The launch is LD_LAUNCH_NS (nanoseconds of
// CLOCK_REALTIME set by a launching script) when given, else the first mark.
#include <string>

namespace ld::sdl {

class StartupTimeline {
 public:
  // Records that `what` (a string literal) ended now. Marks after Finish are ignored.
  static void Mark(const char* what);
  // The first frame is on screen: the timeline is complete.
  static void Finish();
  // The marks in order with the time each step took: "start-up ms: libraries 40, saves 3, ...".
  // Empty without marks.
  static std::string Report();
  // Nanoseconds of CLOCK_REALTIME at the launch (see above), for the first-frame figure.
  static double LaunchNs();
  static double NowNs();
};

}  // namespace ld::sdl
