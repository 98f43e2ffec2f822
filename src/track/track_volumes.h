#pragma once
// The track as the runner meets it, for the fairness checker and the autopilot: the volumes of the
// obstacles standing on it (trains, ramps, barricades), read from the pools' active objects with
// their real boxes, so that what is checked is what the generator placed (mirrored, joined into
// trains, knocked out by the town's hammer or not).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/physics.h"

namespace ld {

struct TrackVolume {
  enum class Kind : std::uint8_t {
    Body,    // a solid box: stood on, run into
    Ramp,    // a solid slope rising along +z (a slanted train)
    Deadly,  // ends the run on contact outside a flight (a train's front, a small barricade)
    DeadlyStanding,  // the same, except while rolling (a large barricade)
    SendsBack,       // sends a lane change back to the lane it came from (a train's side)
  };
  Kind kind;
  engine::Bounds box;
};

struct TrackLayout {
  std::vector<TrackVolume> volumes;  // sorted by the near end of the box (min z)

  void Sort();
  // The obstacles of the pools (ObjectPoolingManager::instance) whose far end is beyond `fromZ`.
  static TrackLayout OfPools(float fromZ);
  // Adds the pools' volumes whose near end is in [fromZ, toZ); for sampling a long track piece by
  // piece. Keeps the order.
  void AppendFromPools(float fromZ, float toZ);
  // Drops what ends before `z` (passed for good).
  void DropBefore(float z);
  // The first volume whose near end is at or beyond z.
  std::size_t LowerBound(float z) const;
  // The rows of `rowLength` units between two depths as text, one line a row from the nearest,
  // lanes left to right: T a train car, S a ramp, b a small barricade, B a large one, . nothing.
  std::string RowsText(float fromZ, float toZ, float rowLength = 20.0f) const;
};

}  // namespace ld
