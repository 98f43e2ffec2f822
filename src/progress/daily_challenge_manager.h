#pragma once
// The daily letter challenge: one word a day, its letters offered to the track in place of
// power-ups, collected over any number of runs that day; the whole word pays 500 gems and gives
// way to a countdown until a later day brings the next word. Lasting state goes through
// DataManager.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "progress/words.h"

namespace ld {

class _DailyChallengeManager : public engine::Component {
 public:
  static inline _DailyChallengeManager* Instance = nullptr;
  static constexpr std::int32_t kReward = 500;  // gems for a completed word
  // The year the current word began, beside the stored day of the year, so that the same day of
  // another year brings a new word.
  static constexpr const char* kLastYearKey = "LastDayYear";

  std::int32_t currentDay = 0;
  std::int32_t lastDay = 0;
  bool isChallengeComplete = false;
  std::vector<Words> _AllWords;
  std::vector<bool> IsAlphabetPicked;
  std::int32_t currentIndex = 0;
  std::int32_t currentChallenge = -1;
  const Words* word = nullptr;
  std::vector<engine::Image*> DailyChallengeText_Image;
  engine::GameObject* timerPanel = nullptr;
  engine::GameObject* dailyChallengePanel = nullptr;
  engine::HorizontalLayoutGroup* layoutgroup = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The next letter pick-up (a new scene object named by its letter's position), or null.
  engine::GameObject* GetAlphabet();
  void UpdateIndexValue(std::int32_t value);
  void Init_Challenge();
  void Initialize_Challenge_Data();
  void AdjustImageSize(int value);
  void isDailyChallengeComplete();

  // The margin on either side of the letter row for a word of `letters` letters; negative for a
  // length that leaves the margins as they are.
  static float RowMargin(int letters);

 private:
  void ChoosePanel();
  void ShowLetter(std::size_t i);
  int letterCount() const;

  std::int32_t currentYear_ = 0;
};

}  // namespace ld
