/*
 * Keeps a token bucket per key under one mutex; a call tops up the key's bucket for the time
 * passed, then takes a token or refuses.
 */
#include "board/rate_limiter.h"

#include <algorithm>
#include <iterator>

namespace ld::board {

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
  if (perMinute_ <= 0) return false;
  const std::lock_guard lock(mutex_);
  const auto refill = [&](Bucket& b) {
    const double minutes = std::chrono::duration<double>(now - b.at).count() / 60.0;
    // At 20 a minute, an empty bucket holds 5 tokens after 15 seconds: 0.25 * 20. The cap stops
    // idle time from adding up.
    b.tokens = std::min(perMinute_, b.tokens + std::max(0.0, minutes) * perMinute_);
    b.at = now;
  };
  if (now - lastSweep_ > std::chrono::minutes(1)) {
    lastSweep_ = now;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      refill(it->second);
      it = it->second.tokens >= perMinute_ ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [it, added] = buckets_.try_emplace(std::string(key), Bucket{perMinute_, now});
  Bucket& bucket = it->second;
  if (!added) refill(bucket);
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace ld::board
