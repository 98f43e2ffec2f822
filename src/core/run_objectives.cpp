/*
 * Forwards run reports to the live objective manager, testing its instance pointer on each call:
 * without one, a report is dropped and IsCurrent answers false.
 */
#include "core/run_objectives.h"

#include "progress/objective_manager.h"

namespace ld {

void RunObjectives::Reload() {
  if (_ObjectiveManager::Instance) _ObjectiveManager::Instance->GetDataFromPrefs();
}

bool RunObjectives::IsCurrent(std::string_view key) {
  return _ObjectiveManager::Instance && _ObjectiveManager::Instance->GetCurrentObjective(key);
}

void RunObjectives::Report(std::int32_t value, std::string_view key) {
  if (_ObjectiveManager::Instance) _ObjectiveManager::Instance->IsObjectiveComplete(value, key);
}

}  // namespace ld
