#pragma once
// Where a flight may end: the runner, let go at the flight's height, falls for about a second at
// twice the run's speed and cannot roll until it lands, so a flight that ends over the wrong rows
// (a row of barricades across the track where it comes down, a train's front in every lane it can
// reach) drops it where no move saves it. The flight's end asks here first, and waits while no way
// down and on is open.
#include <memory>

#include "track/path_search.h"
#include "track/track_volumes.h"

namespace ld {

class FlightLanding {
 public:
  // Units beyond the landing that a way down must stay open for.
  static constexpr float kWayOnAfter = 160.0f;

  // Whether, if the running flight ended now, a way down and on would stay open (the fairness
  // checker's search from the live runner over the pools' obstacles). True when there is no run to
  // judge. Keeps its buffers from one call to the next.
  bool OpenNow();

  FlightLanding();

 private:
  TrackLayout layout_;
  std::unique_ptr<PathSearch> search_;
};

}  // namespace ld
