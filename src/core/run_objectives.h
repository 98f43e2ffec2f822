#pragma once
// The run's reports to the objectives, through the live objective manager (absent in scenes
// without one: then reports go nowhere).
#include <cstdint>
#include <string_view>

namespace ld {

struct RunObjectives {
  static void Reload();
  static bool IsCurrent(std::string_view key);
  static void Report(std::int32_t value, std::string_view key);
};

}  // namespace ld
