#pragma once
// The seven repeating objectives: one is current; reaching its target in a run moves on to the next
// and grows the target for the next pass. At most one completion per run.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace ld {

class _ObjectiveManager : public engine::Component {
 public:
  static inline _ObjectiveManager* Instance = nullptr;

  // The kind keys, in list order.
  static constexpr std::array<std::string_view, 7> kKindKeys = {
      "Coins", "Gems", "Meters", "Score", "Magnet", "JetPack", "ScoreBooster"};

  std::vector<std::string> _objectivesList;
  engine::Text* mission1Text = nullptr;
  engine::Text* mission2Text = nullptr;
  engine::Text* mission3Text = nullptr;
  engine::Text* progressText = nullptr;  // optional: the current objective's count
  std::int32_t _Coins = 100;
  std::int32_t _Gems = 100;
  std::int32_t _Distance = 500;
  std::int32_t _Score = 5000;
  std::int32_t _MagnetsPicks = 2;
  std::int32_t _JetPackPicks = 2;
  std::int32_t _ScoreBoosterPicks = 2;
  bool IsComplete = false;
  std::int32_t currentIndex = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetDataFromPrefs();
  void SetDataToPrefs();
  void InitObjectives();
  void UpdateUI();
  void IsObjectiveComplete(std::int32_t value, std::string_view key);
  bool GetCurrentObjective(std::string_view value) const;

  // The three lines as UpdateUI writes them (also without text elements).
  std::array<std::string, 3> Lines() const;
  // How far this run has come towards the first line's objective ("37 / 100"; in full once
  // reached); written into progressText, beside the first line, as it changes.
  std::string ProgressText() const;
  // Display text of kind k (0..6) for target n.
  static std::string DisplayText(int kind, std::int32_t n);
  // Position of a kind key in the list, or -1.
  static int KindOf(std::string_view key);

 private:
  std::int32_t* Target(int kind);
  const std::int32_t* Target(int kind) const;
  void ShowProgress();
  std::int32_t progress_ = 0;  // this run's best towards the current objective
  std::int32_t reached_ = 0;   // the target of the objective reached this run
};

}  // namespace ld
