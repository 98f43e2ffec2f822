// The daily letter challenge with its real panels: which word a start on a given local date
// shows, the letters offered in turn, the 500 gems for the whole word, the row's margins, the
// countdown to midnight, and stored values that do not fit the word list.
#include "progress/daily_challenge_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_clock.h"
#include "progress/daily_timer.h"
#include "progress/data_manager.h"
#include "scenes/daily_word/daily_word_panel.h"
#include "scenes/daily_word/letter_images.h"
#include "scenes/daily_word/letter_pickup.h"
#include "scenes/ui_kit.h"

namespace ld {
namespace {

services::LocalDateTime At(const char* text) {
  return services::ParseLocalDateTime(text).value();
}

// A word of the given letters, built as the word list builds its words.
Words MakeWord(std::string_view letters) {
  Words w;
  for (char c : letters) {
    w.Alphabets.push_back(c);
    w.CollectableAlphabets.push_back(scenes::LetterPickupTemplate(c));
    w.IsAlphabetPicked.push_back(false);
    w.GreyAlphabet.push_back(scenes::GreyLetterImage(c));
    w.GreenAlphabet.push_back(scenes::GreenLetterImage(c));
  }
  return w;
}

class DailyWord : public ::testing::Test {
 protected:
  DailyWord() {
    prefs::PlayerPrefs::SetStore(&store);
    services::SetCurrentClock(&clock);
  }
  ~DailyWord() override {
    engine_.reset();
    services::SetCurrentClock(nullptr);
    prefs::PlayerPrefs::SetStore(nullptr);
  }

  // Starts the panels (a fresh scene, as a menu load would) on the local date and time `at`.
  _DailyChallengeManager& Open(const char* at) {
    clock.Set(At(at));
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
    engine_->RegisterScene("Menu", 0, [this] {
      engine::CreateObject("DataManager").AddComponent<DataManager>();
      engine::GameObject& canvas = scenes::ui::RootCanvas("Canvas");
      _DailyChallengeManager& m = scenes::BuildDailyWordPanel(&canvas.transform());
      if (!words.empty()) m._AllWords = words;
    });
    engine_->LoadScene("Menu");
    Step();
    return *_DailyChallengeManager::Instance;
  }
  void Step(float dt = 1.0f / 60.0f) { engine_->Step(dt); }
  // One second of the clock and of the game.
  void Second() {
    clock.Advance(1.0);
    for (int i = 0; i < 60; ++i) Step();
  }
  _DailyChallengeManager& m() const { return *_DailyChallengeManager::Instance; }
  std::vector<bool> storedFlags() const {
    return prefs::PlayerPrefsX::GetBoolArray("IsAlphabetPick");
  }
  std::int32_t gems() const { return store.GetInt("TotalDiamonds"); }
  std::string timerText() const { return m().timerPanel->GetComponent<_Timer>()->timerText->text; }
  void PickAll() {
    for (int i = 0; i < static_cast<int>(m().IsAlphabetPicked.size()); ++i) m().UpdateIndexValue(i);
  }

  prefs::MemoryStore store;
  services::SettableClock clock{At("2026-01-01T00:00:00")};
  std::vector<Words> words;  // empty: the game's own list

 private:
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(DailyWord, AFirstStartShowsTheFirstWordAllGreyAndStoresIt) {
  Open("2026-02-09T10:00:00");
  EXPECT_EQ(m().currentChallenge, 0);
  ASSERT_NE(m().word, nullptr);
  const std::size_t n = m().word->Alphabets.size();
  EXPECT_EQ(store.GetInt("LastDay"), 40);
  EXPECT_EQ(store.GetInt("GetCurrentDayChellengedPrefs"), 0);
  EXPECT_EQ(storedFlags(), std::vector<bool>(n, false));
  EXPECT_TRUE(m().dailyChallengePanel->activeSelf());
  EXPECT_FALSE(m().timerPanel->activeSelf());
  for (std::size_t i = 0; i < m().DailyChallengeText_Image.size(); ++i) {
    const engine::Image& tile = *m().DailyChallengeText_Image[i];
    EXPECT_EQ(tile.gameObject().activeSelf(), i < n) << i;
    if (i < n) {
      EXPECT_EQ(tile.sprite, m().word->GreyAlphabet[i]) << i;
    }
  }
}

TEST_F(DailyWord, TheWordMovesOnOncePerDayPlayedAndTheYearCounts) {
  const struct {
    const char* at;
    int word;
    bool keepsLetters;
  } days[] = {
      {"2026-02-09T09:00:00", 0, false},  // day 40, the first start
      {"2026-02-09T23:59:59", 0, true},   // the same day keeps the word and its letters
      {"2026-02-14T08:00:00", 1, false},  // day 45: one word on, however many days between
      {"2026-02-14T20:00:00", 1, true},
      {"2027-02-14T08:00:00", 2, false},  // the same day of the year, a year later
  };
  for (const auto& day : days) {
    SCOPED_TRACE(day.at);
    Open(day.at);
    EXPECT_EQ(m().currentChallenge, day.word);
    EXPECT_EQ(m().IsAlphabetPicked[0], day.keepsLetters);
    if (day.keepsLetters) {
      EXPECT_EQ(m().DailyChallengeText_Image[0]->sprite, m().word->GreenAlphabet[0]);
    }
    m().UpdateIndexValue(0);
  }
  // After the last word of the list comes the first; a completed word gives way on the next day.
  const int last = static_cast<int>(m()._AllWords.size()) - 1;
  store.SetInt("GetCurrentDayChellengedPrefs", last);
  Open("2027-02-15T08:00:00");
  EXPECT_EQ(m().currentChallenge, 0);
  PickAll();
  EXPECT_TRUE(m().timerPanel->activeSelf());
  Open("2027-02-16T08:00:00");
  EXPECT_EQ(m().currentChallenge, 1);
  EXPECT_FALSE(m().isChallengeComplete);
  EXPECT_TRUE(m().dailyChallengePanel->activeSelf());
  EXPECT_FALSE(m().timerPanel->activeSelf());
}

TEST_F(DailyWord, LettersAreOfferedInTurnSkippingCollectedOnes) {
  words = {MakeWord("CAT")};
  Open("2026-03-01T12:00:00");
  m().UpdateIndexValue(1);
  m().currentIndex = 0;
  const char* expected[] = {"0", nullptr, "2", "0", nullptr};
  for (const char* name : expected) {
    engine::GameObject* letter = m().GetAlphabet();
    if (!name) {
      EXPECT_EQ(letter, nullptr);
      continue;
    }
    ASSERT_NE(letter, nullptr) << name;
    EXPECT_EQ(letter->name, name);
    EXPECT_EQ(letter->tag, "Alphabet");
  }
}

TEST_F(DailyWord, TheLastLetterPaysFiveHundredGemsOnce) {
  store.SetInt("TotalDiamonds", 40);
  Open("2026-03-01T12:00:00");
  const int n = static_cast<int>(m().IsAlphabetPicked.size());
  for (int i = 0; i + 1 < n; ++i) m().UpdateIndexValue(i);
  EXPECT_EQ(gems(), 40);
  EXPECT_FALSE(m().isChallengeComplete);
  EXPECT_EQ(m().DailyChallengeText_Image[0]->sprite, m().word->GreenAlphabet[0]) << "green at once";
  m().UpdateIndexValue(n - 1);
  EXPECT_EQ(gems(), 540);
  EXPECT_TRUE(prefs::PlayerPrefsX::GetBool("isChallengeCompletePrefs"));
  EXPECT_TRUE(m().timerPanel->activeSelf());
  EXPECT_FALSE(m().dailyChallengePanel->activeSelf());
  EXPECT_EQ(m().GetAlphabet(), nullptr);
  // A letter still on the track taken afterwards, or a later start that day, pays nothing more.
  m().UpdateIndexValue(n - 1);
  Open("2026-03-01T18:00:00");
  EXPECT_TRUE(m().isChallengeComplete);
  m().UpdateIndexValue(0);
  EXPECT_EQ(gems(), 540);
}

TEST_F(DailyWord, TheRowsMarginsFollowTheWordsLength) {
  const std::pair<int, float> table[] = {{1, 120}, {3, 120}, {5, 120}, {6, 60}, {7, 30}, {8, 0}};
  Open("2026-03-01T12:00:00");
  for (const auto& [letters, margin] : table) {
    m().AdjustImageSize(letters);
    EXPECT_EQ(m().layoutgroup->paddingLeft, margin) << letters;
    EXPECT_EQ(m().layoutgroup->paddingRight, margin) << letters;
  }
  m().AdjustImageSize(9);
  EXPECT_EQ(m().layoutgroup->paddingLeft, 0.0f) << "nine letters leave the margins as they were";
  // Every word of the game's list fits the row.
  for (const Words& w : m()._AllWords) {
    EXPECT_GE(w.Alphabets.size(), 3u);
    EXPECT_LE(w.Alphabets.size(), m().DailyChallengeText_Image.size());
  }
}

TEST_F(DailyWord, TheCountdownShowsTheTimeLeftToMidnightOnceASecond) {
  const struct {
    const char* at;
    const char* first;
    const char* second;
  } table[] = {
      {"2026-12-24T23:59:05", "0 : 00 : 55", "0 : 00 : 54"},
      {"2026-12-24T10:30:20", "13 : 29 : 40", "13 : 29 : 39"},
      {"2026-12-24T00:00:00", "24 : 00 : 00", "23 : 59 : 59"},
      {"2026-12-24T23:59:59", "0 : 00 : 01", "0 : 00 : 00"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.at);
    store.Clear();
    Open(row.at);
    PickAll();
    EXPECT_EQ(timerText(), row.first);
    Second();
    EXPECT_EQ(timerText(), row.second);
    // Past midnight the count stays at zero; no field goes below it.
    for (int i = 0; i < 3; ++i) Second();
    const _Timer& timer = *m().timerPanel->GetComponent<_Timer>();
    EXPECT_GE(timer.hours, 0);
    EXPECT_GE(timer.mints, 0);
    EXPECT_GE(timer.seconds, 0);
  }
  // Shown again, the panel counts on from the clock, one call a second as before.
  store.Clear();
  Open("2026-12-24T20:00:00");
  PickAll();
  m().timerPanel->SetActive(false);
  m().timerPanel->SetActive(true);
  m().timerPanel->SetActive(false);
  m().timerPanel->SetActive(true);
  Second();
  EXPECT_EQ(timerText(), "3 : 59 : 59");
  EXPECT_TRUE(m().timerPanel->GetComponent<_Timer>()->IsInvoking("UpdateTimer"));
}

TEST_F(DailyWord, StoredValuesThatDoNotFitTheListAreFittedToIt) {
  words = {MakeWord("COINS"), MakeWord("MAGNET")};
  // The same day, with a word index outside the list and flags of another length.
  const auto sameDay = [this](std::int32_t index, std::vector<bool> flags) {
    store.Clear();
    store.SetInt("LastDay", 60);
    store.SetInt("GetCurrentDayChellengedPrefs", index);
    prefs::PlayerPrefsX::SetBoolArray("IsAlphabetPick", flags);
  };
  engine::LogCapture log;
  sameDay(7, {true, false, true});
  Open("2026-03-01T12:00:00");
  EXPECT_EQ(m().currentChallenge, 1);
  EXPECT_EQ(m().IsAlphabetPicked, (std::vector<bool>{true, false, true, false, false, false}));
  sameDay(-5, std::vector<bool>(9, true));
  Open("2026-03-01T12:00:00");
  EXPECT_EQ(m().currentChallenge, 1);
  EXPECT_EQ(m().IsAlphabetPicked, std::vector<bool>(6, true)) << "cut to the word";
  // Letter positions from a pick-up's name are checked against the word.
  sameDay(0, {});
  store.SetInt("_currentAlphabetIndex", 99);
  Open("2026-03-01T12:00:00");
  EXPECT_EQ(m().currentIndex, 0);
  for (int bad : {-1, 5, 1000}) m().UpdateIndexValue(bad);
  EXPECT_EQ(m().IsAlphabetPicked, std::vector<bool>(5, false));
  EXPECT_TRUE(log.Contains("not in today's word"));
}

}  // namespace
}  // namespace ld
