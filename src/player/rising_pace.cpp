/*
 * Grows speed linearly with distance: 20 becomes 30 at 500 m and stays there.
 */
#include "player/rising_pace.h"

#include <algorithm>

namespace ld {

float RisingPace::SpeedAt(float startSpeed, float metres) {
  const float gained = kGainPerMetre * std::max(metres, 0.0f);
  return std::min(startSpeed + gained, startSpeed * kCapFactor);
}

}  // namespace ld
