#include "core/run_objectives.h"

namespace ld {

// Wired to the objective manager once it exists.
void RunObjectives::Reload() {}
bool RunObjectives::IsCurrent(std::string_view) {
  return false;
}
void RunObjectives::Report(std::int32_t, std::string_view) {}

}  // namespace ld
