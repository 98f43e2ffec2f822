#pragma once
// The shared materials of the track's low-poly models. Made once per load of the run scene and held
// by every template that paints with them; the track's curve is written into each of them.
#include <memory>
#include <vector>

#include "platform/engine/render.h"

namespace ld::scenes {

struct TrackLook {
  using Mat = std::shared_ptr<engine::Material>;
  Mat ballast, sleeper, rail, grass, concrete, asphalt, fence, pole, lamp;
  Mat redBody, greenBody, trainRoof, window, stripe, bogie, headlight, rampBody, rampStripe;
  Mat barrierRed, barrierWhite, barrierYellow, barrierBlack;
  Mat coin, gem;
  // The colour-safe palette (a setting): the two trains in orange and blue instead of red and
  // green, the blue one banded as well, so they differ by pattern too.
  bool colourSafe = false;
  Mat shadow;  // a soft dark patch on the ground beside what stands on it
  Mat magnetRed, magnetSilver, jetOrange, flame, stickWood, stickHead, unicornWhite, unicornPink,
      boostYellow, boostText, glow;
  std::vector<Mat> buildings;
  Mat buildingRoof, buildingWindow, tree, trunk, canopy;
  Mat freightBlue, freightBrown;  // parked wagons: never the colours of the trains in the lanes

  // Every material above, for the curve.
  std::vector<Mat> all() const;
};

std::shared_ptr<const TrackLook> MakeTrackLook();

}  // namespace ld::scenes
