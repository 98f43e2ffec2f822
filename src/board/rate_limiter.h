#pragma once
// At most `perMinute` requests a minute for each key (a player, an address), with a burst of as
// many: a bucket per key that fills again at that rate. Keys whose buckets are full again are
// forgotten, so the table stays as small as the set of busy keys.
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ld::board {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimiter(double perMinute) : perMinute_(perMinute) {}
  // Takes one request from the key's bucket; false when it is empty (or the limit is 0: none).
  bool Allow(std::string_view key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  std::mutex mutex_;
  double perMinute_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace ld::board
