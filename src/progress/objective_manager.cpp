/*
 * Follows the current objective through a run, from reported values to stored targets and
 * on-screen lines. Start loads the targets and index from DataPresistance, builds the list of
 * texts from them and then draws, and each step relies on the one before. Reports arrive through
 * IsObjectiveComplete, which raises the shown progress or, at the target, grows that target, moves
 * the index on and saves. A kind is a number from 0 to 6 shared by kKindKeys, Target and the
 * display texts, and it is also the position in the list.
 */
#include "progress/objective_manager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/game_texts.h"
#include "platform/engine/log.h"
#include "progress/data_presistance.h"

namespace ld {

void _ObjectiveManager::Awake() {
  // Set already here so that reports made before this manager's start find it.
  Instance = this;
}

void _ObjectiveManager::Start() {
  Instance = this;
  GetDataFromPrefs();
  InitObjectives();
  UpdateUI();
}

void _ObjectiveManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::int32_t* _ObjectiveManager::Target(int kind) {
  // The order must match kKindKeys, since KindOf's result is the index here: "Meters" is 2 and so
  // reaches _Distance.
  std::int32_t* targets[7] = {&_Coins,        &_Gems,         &_Distance,         &_Score,
                              &_MagnetsPicks, &_JetPackPicks, &_ScoreBoosterPicks};
  return (kind >= 0 && kind < 7) ? targets[kind] : nullptr;
}

const std::int32_t* _ObjectiveManager::Target(int kind) const {
  return const_cast<_ObjectiveManager*>(this)->Target(kind);
}

int _ObjectiveManager::KindOf(std::string_view key) {
  for (int k = 0; k < static_cast<int>(kKindKeys.size()); ++k)
    if (kKindKeys[static_cast<size_t>(k)] == key) return k;
  return -1;
}

void _ObjectiveManager::GetDataFromPrefs() {
  // Reset before the store is looked up, so a new run starts afresh even when there is nothing to
  // load.
  IsComplete = false;
  progress_ = 0;
  const DataPresistance* data = DataPresistance::instance;
  if (!data) {
    engine::LogError("_ObjectiveManager", "no DataPresistance; keeping the current targets");
    return;
  }
  _Coins = data->_Coins();
  _Gems = data->_Gems();
  _Distance = data->_Distance();
  _Score = data->_Score();
  _MagnetsPicks = data->_MagnetsPicks();
  _JetPackPicks = data->_JetPackPicks();
  _ScoreBoosterPicks = data->_ScoreBoosterPicks();
  currentIndex = data->currentIndex();
  // The stored index is outside input: one the list cannot hold restarts the list.
  if (currentIndex < 0 || currentIndex >= static_cast<std::int32_t>(kKindKeys.size())) {
    engine::LogWarning("_ObjectiveManager",
                       "stored objective index " + std::to_string(currentIndex) +
                           " is out of range; starting at the first objective");
    currentIndex = 0;
  }
}

void _ObjectiveManager::SetDataToPrefs() {
  DataPresistance* data = DataPresistance::instance;
  if (!data) {
    engine::LogError("_ObjectiveManager", "no DataPresistance; objective progress not saved");
    return;
  }
  data->Set_Coins(_Coins);
  data->Set_Gems(_Gems);
  data->Set_Distance(_Distance);
  data->Set_Score(_Score);
  data->Set_MagnetsPicks(_MagnetsPicks);
  data->Set_JetPackPicks(_JetPackPicks);
  data->Set_ScoreBoosterPicks(_ScoreBoosterPicks);
  data->SetcurrentIndex(currentIndex);
}

std::string _ObjectiveManager::DisplayText(int kind, std::int32_t n) {
  // By kind, in key order.
  constexpr TextId kTexts[] = {TextId::ObjectiveCoins,   TextId::ObjectiveGems,
                               TextId::ObjectiveMeters,  TextId::ObjectiveScore,
                               TextId::ObjectiveMagnets, TextId::ObjectiveFlights,
                               TextId::ObjectiveBoosters};
  if (kind < 0 || kind >= static_cast<int>(std::size(kTexts))) return {};
  return Texts::Format(kTexts[kind], std::to_string(n));
}

void _ObjectiveManager::InitObjectives() {
  // Appends, so it may run only once per instance: a second call would make 14 entries, and
  // positions would no longer equal kinds. The texts hold the targets of this moment and do not
  // follow later growth.
  for (int k = 0; k < 7; ++k) _objectivesList.push_back(DisplayText(k, *Target(k)));
}

std::array<std::string, 3> _ObjectiveManager::Lines() const {
  std::array<std::string, 3> lines;
  const int n = static_cast<int>(_objectivesList.size());
  if (n == 0) return lines;
  for (int line = 0; line < 3; ++line) {
    // Wraps past the end, and the added n keeps a negative index in range. With currentIndex 6 and
    // seven entries p is 6, 0, 1, so the lines are numbered 7, 1 and 2.
    const int p = (((currentIndex + line) % n) + n) % n;
    lines[static_cast<size_t>(line)] =
        std::to_string(p + 1) + ". " + _objectivesList[static_cast<size_t>(p)];
  }
  return lines;
}

std::string _ObjectiveManager::ProgressText() const {
  // Reached this run: the line (built at the scene's start) still shows it, in full.
  if (IsComplete) return std::to_string(reached_) + " / " + std::to_string(reached_);
  const std::int32_t* target = Target(currentIndex);
  if (!target) return {};
  return std::to_string(std::clamp(progress_, 0, *target)) + " / " + std::to_string(*target);
}

void _ObjectiveManager::ShowProgress() {
  if (progressText) progressText->text = ProgressText();
}

void _ObjectiveManager::UpdateUI() {
  const auto lines = Lines();
  engine::Text* texts[3] = {mission1Text, mission2Text, mission3Text};
  for (int i = 0; i < 3; ++i)
    if (texts[i]) texts[i]->text = lines[static_cast<size_t>(i)];
  ShowProgress();
}

bool _ObjectiveManager::GetCurrentObjective(std::string_view value) const {
  // An entry's kind is its position in the list: seven entries, one per kind, in key order.
  const int kind = KindOf(value);
  return kind >= 0 && kind == currentIndex;
}

// The value is the run's total so far, not an increment. Kinds 0 to 3 double their target and the
// rest add 2, so coins go 100, 200, 400 and magnets 2, 4, 6. After one completion further reports
// are ignored until GetDataFromPrefs clears the flag.
void _ObjectiveManager::IsObjectiveComplete(std::int32_t value, std::string_view key) {
  if (key.empty() || IsComplete) return;
  const int kind = KindOf(key);
  if (kind < 0 || kind != currentIndex) return;
  std::int32_t* target = Target(kind);
  // Kept before the target grows, so that ProgressText can still show 100 / 100 when the target is
  // already 200.
  reached_ = *target;
  if (value < *target) {
    // How far the run has come, shown on the objective's line as it changes.
    if (value > progress_) {
      progress_ = value;
      ShowProgress();
    }
    return;
  }
  // Stored targets are outside input: growth saturates instead of overflowing.
  const std::int64_t grown =
      kind <= 3 ? static_cast<std::int64_t>(*target) * 2 : static_cast<std::int64_t>(*target) + 2;
  *target = static_cast<std::int32_t>(std::min<std::int64_t>(grown, INT32_MAX));
  const int n = _objectivesList.empty() ? static_cast<int>(kKindKeys.size())
                                        : static_cast<int>(_objectivesList.size());
  currentIndex = (currentIndex + 1) % n;
  IsComplete = true;
  // Saved only after both the target and the index have changed, so the stored values stay in
  // step.
  SetDataToPrefs();
  ShowProgress();
}

}  // namespace ld
