#include "progress/daily_challenge_manager.h"

#include <algorithm>
#include <string>

#include "core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_clock.h"
#include "progress/data_manager.h"

namespace ld {

namespace {

constexpr const char* kModule = "_DailyChallengeManager";

DataManager* Saved() {
  if (!DataManager::data) engine::LogError(kModule, "no DataManager in the scene");
  return DataManager::data;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// A stored index of any value names a word of the list.
std::int32_t Wrap(std::int32_t index, std::size_t count) {
  const auto n = static_cast<std::int64_t>(count);
  return static_cast<std::int32_t>(((static_cast<std::int64_t>(index) % n) + n) % n);
}

}  // namespace

void _DailyChallengeManager::Awake() {
  Instance = this;
}

void _DailyChallengeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

float _DailyChallengeManager::RowMargin(int letters) {
  if (letters >= 1 && letters <= 5) return 120.0f;
  if (letters == 6) return 60.0f;
  if (letters == 7) return 30.0f;
  if (letters == 8) return 0.0f;
  return -1.0f;
}

int _DailyChallengeManager::letterCount() const {
  return word ? static_cast<int>(word->Alphabets.size()) : 0;
}

void _DailyChallengeManager::Start() {
  // Words without a letter cannot be played; the scene's list is trusted no further than that.
  std::erase_if(_AllWords, [](const Words& w) { return w.Alphabets.empty(); });
  if (_AllWords.empty()) {
    engine::LogError(kModule, "no words; the daily challenge is off");
    isChallengeComplete = true;  // offers nothing
    SetActive(timerPanel, false);
    SetActive(dailyChallengePanel, false);
    return;
  }
  DataManager* saved = Saved();
  isChallengeComplete = saved && saved->isChallengeComplete();
  currentChallenge = saved ? saved->GetTodaysChallengedIndex() : -1;
  lastDay = saved ? saved->LastDayPlay() : 0;
  const services::LocalDateTime today = services::CurrentClock().Now();
  currentDay = today.DayOfYear();
  currentYear_ = today.year;
  engine::Log(kModule, "Current Index\t" + std::to_string(currentChallenge));
  Init_Challenge();
  ChoosePanel();
  Initialize_Challenge_Data();
  AdjustImageSize(letterCount());
}

void _DailyChallengeManager::Init_Challenge() {
  // A store written before the year was kept compares the day of the year alone.
  const std::int32_t lastYear = prefs::PlayerPrefs::GetInt(kLastYearKey, currentYear_);
  if (currentDay == lastDay && lastYear == currentYear_) {
    if (!prefs::PlayerPrefs::HasKey(kLastYearKey))
      prefs::PlayerPrefs::SetInt(kLastYearKey, lastYear);
    // The same day keeps its word; a stored index outside the list still names one of its words.
    const std::int32_t wrapped = Wrap(currentChallenge, _AllWords.size());
    if (wrapped != currentChallenge) {
      engine::LogWarning(kModule, "stored word index " + std::to_string(currentChallenge) +
                                      " is outside the list; word " + std::to_string(wrapped));
      currentChallenge = wrapped;
    }
    return;
  }
  lastDay = currentDay;
  isChallengeComplete = false;
  // One word per day the game is started on, in list order; -1 (the first start) becomes 0.
  currentChallenge = Wrap(Wrap(currentChallenge, _AllWords.size()) + 1, _AllWords.size());
  if (DataManager* saved = Saved()) {
    saved->SetIsAlphabetPick(
        _AllWords[static_cast<std::size_t>(currentChallenge)].IsAlphabetPicked);
    saved->SetGetTodaysChallengedIndex(currentChallenge);
    saved->SetisChallengeComplete(false);
    saved->SetLastDayPlay(lastDay);
  }
  prefs::PlayerPrefs::SetInt(kLastYearKey, currentYear_);
}

void _DailyChallengeManager::ChoosePanel() {
  SetActive(timerPanel, isChallengeComplete);
  SetActive(dailyChallengePanel, !isChallengeComplete);
}

void _DailyChallengeManager::Initialize_Challenge_Data() {
  DataManager* saved = Saved();
  currentIndex = saved ? saved->currentAlphabetIndex() : 0;
  word = &_AllWords[static_cast<std::size_t>(currentChallenge)];
  const std::size_t n = word->Alphabets.size();
  if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= n) currentIndex = 0;
  std::vector<bool> stored = saved ? saved->IsAlphabetPick() : std::vector<bool>{};
  IsAlphabetPicked = stored.empty() ? word->IsAlphabetPicked : stored;
  // Flags of another length than the word (another build's list, a damaged store) are fitted to
  // it: those that fit are kept, missing ones are not picked.
  if (IsAlphabetPicked.size() != n) {
    engine::LogWarning(kModule, "stored letter flags (" + std::to_string(IsAlphabetPicked.size()) +
                                    ") fitted to a word of " + std::to_string(n));
    IsAlphabetPicked.resize(n, false);
  }
  for (std::size_t i = 0; i < n; ++i) ShowLetter(i);
}

void _DailyChallengeManager::ShowLetter(std::size_t i) {
  if (!word || i >= DailyChallengeText_Image.size() || !DailyChallengeText_Image[i]) return;
  engine::Image* image = DailyChallengeText_Image[i];
  SetActive(&image->gameObject(), true);
  const auto& images = IsAlphabetPicked[i] ? word->GreenAlphabet : word->GreyAlphabet;
  if (i < images.size()) image->sprite = images[i];
}

void _DailyChallengeManager::AdjustImageSize(int value) {
  const float margin = RowMargin(value);
  if (!layoutgroup || margin < 0.0f) return;
  layoutgroup->paddingLeft = margin;
  layoutgroup->paddingRight = margin;
}

engine::GameObject* _DailyChallengeManager::GetAlphabet() {
  if (isChallengeComplete || !word) return nullptr;
  const int n = letterCount();
  if (n <= 0) return nullptr;
  const auto i = static_cast<std::size_t>(currentIndex);
  if (currentIndex >= 0 && currentIndex < n && !IsAlphabetPicked[i] &&
      i < word->CollectableAlphabets.size()) {
    engine::GameObject& letter = engine::Instantiate(word->CollectableAlphabets[i]);
    letter.name = std::to_string(currentIndex);
    currentIndex = (currentIndex + 1) % n;
    return &letter;
  }
  currentIndex = (currentIndex + 1) % n;
  return nullptr;
}

void _DailyChallengeManager::UpdateIndexValue(std::int32_t value) {
  if (value < 0 || static_cast<std::size_t>(value) >= IsAlphabetPicked.size()) {
    engine::LogWarning(kModule, "letter " + std::to_string(value) + " is not in today's word");
    return;
  }
  IsAlphabetPicked[static_cast<std::size_t>(value)] = true;
  if (DataManager* saved = Saved()) saved->SetIsAlphabetPick(IsAlphabetPicked);
  // The row shows the new letter at once, not only from the next start.
  ShowLetter(static_cast<std::size_t>(value));
  isDailyChallengeComplete();
  ChoosePanel();
}

void _DailyChallengeManager::isDailyChallengeComplete() {
  const bool all = std::all_of(IsAlphabetPicked.begin(), IsAlphabetPicked.end(),
                               [](bool picked) { return picked; });
  DataManager* saved = Saved();
  if (!all) {
    isChallengeComplete = false;
    if (saved) saved->SetisChallengeComplete(false);
    return;
  }
  // The gems are paid once, on the change to complete: a letter taken again afterwards (one
  // already on the track) pays nothing more.
  const bool wasComplete = isChallengeComplete;
  isChallengeComplete = true;
  if (!saved) return;
  saved->SetisChallengeComplete(true);
  if (!wasComplete) saved->SetTotalDiamondsPick(SaturatingAdd(saved->TotalDiamondsPick(), kReward));
}

}  // namespace ld
