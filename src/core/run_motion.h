#pragma once
// Reduced motion switched during a run, from the pause panel's settings: the track straightens (or
// bends again) and the camera stops (or starts) swaying at once, not from the next run. Replays
// stay the same run: the switch's press is in the recording, and the camera's view decides which
// coins a magnet pulls.
namespace ld {

struct RunMotion {
  // Puts the saved reduced-motion setting into effect on the run scene now loaded (if any).
  static void Apply();
};

}  // namespace ld
