#pragma once
// Sums of saved counters and run counts: a stored value is outside input and the gem count can be
// doubled again and again, so a huge one must not wrap around.
#include <cstdint>
#include <limits>

namespace ld {

// A wide intermediate result limited to the 32-bit range.
inline std::int32_t Saturate(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return Saturate(static_cast<std::int64_t>(a) + b);
}

}  // namespace ld
