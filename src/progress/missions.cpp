/*
 * Builds the list of mission texts, keeps one board alive across scene loads and writes its lines
 * and check marks to the screen. The first board to wake registers itself, fills its list and
 * shows it; a later one only hands over its screen references and is destroyed. One position,
 * counted from 0, picks a mission's written text, its shown line and its check mark. CheckCoins
 * matches against the written texts, while ShownAt makes the line for the player's language.
 */
#include "progress/missions.h"

#include <array>

#include "core/game_texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld {
namespace {

// The board's missions as the game wrote them: the checks look for their words, whatever the
// language shown. Each is its kind (the English text as written, and the shown text's id) and its
// count as written (the first coin counts with a leading zero).
struct MissionKind {
  std::string_view written;
  TextId shown;
};
constexpr MissionKind kCoins{"Collect {} Coins", TextId::MissionCoins};
constexpr MissionKind kScore{"Score {} Points", TextId::MissionScore};
constexpr MissionKind kJumps{"Jump {} Times", TextId::MissionJumps};
constexpr MissionKind kSlides{"Slide {} Times", TextId::MissionRolls};
constexpr MissionKind kMagnets{"Pick Up {} Coin Magnets", TextId::MissionMagnets};
constexpr MissionKind kJetPacks{"Pick Up {} JetPack Magnets", TextId::MissionJetPacks};
constexpr MissionKind kMultipliers{"Pick Up {} 2x Magnets", TextId::MissionMultipliers};

struct MissionText {
  MissionKind kind;
  std::string_view count;
};
// A row's place is its mission position, which currentMissionActive and checked_ also use, so
// inserting or moving a row changes which mission a mark belongs to.
constexpr std::array<MissionText, 36> kMissionTexts = {{
    {kCoins, "0200"},     {kScore, "1000"},    {kJumps, "10"},      {kSlides, "10"},
    {kMagnets, "2"},      {kJetPacks, "2"},    {kMultipliers, "2"}, {kCoins, "0500"},
    {kScore, "5000"},     {kJumps, "15"},      {kSlides, "15"},     {kMagnets, "5"},
    {kJetPacks, "5"},     {kMultipliers, "5"}, {kCoins, "0750"},    {kScore, "10000"},
    {kJumps, "20"},       {kSlides, "20"},     {kMagnets, "10"},    {kJetPacks, "10"},
    {kMultipliers, "10"}, {kCoins, "1000"},    {kScore, "15000"},   {kJumps, "25"},
    {kSlides, "25"},      {kMagnets, "15"},    {kJetPacks, "15"},   {kMultipliers, "15"},
    {kCoins, "1500"},     {kScore, "20000"},   {kJumps, "30"},      {kSlides, "30"},
    {kCoins, "2000"},     {kScore, "30000"},   {kCoins, "2500"},    {kScore, "50000"},
}};

std::string Written(const MissionText& m) {
  return Texts::Fill(m.kind.written, m.count);
}

bool Names(const std::string* mission, std::string_view value, std::string_view powerUp) {
  return mission && mission->find(value) != std::string::npos &&
         mission->find(powerUp) != std::string::npos;
}

void SetMark(engine::Toggle* toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

void Missions::Awake() {
  if (Instance && Instance != this) {
    // The references must be copied before the later board is destroyed; returning afterwards
    // keeps it from registering or filling a list of its own.
    Instance->Adopt(*this);
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  Init();
  Show();
}

void Missions::OnDestroy() {
  // A later board that removed itself also ends here and must not clear the pointer to the kept
  // one.
  if (Instance == this) Instance = nullptr;
}

void Missions::Init() {
  // Appends without clearing, so a second call would double the list.
  for (const MissionText& m : kMissionTexts) _Missions.push_back(Written(m));
}

std::string Missions::ShownAt(std::int64_t position) const {
  const std::string* written = TextAt(position);
  if (!written) return {};
  if (position >= static_cast<std::int64_t>(kMissionTexts.size())) return *written;
  const MissionText& m = kMissionTexts[static_cast<std::size_t>(position)];
  // A board whose texts were set otherwise shows them as they are.
  if (*written != Written(m)) return *written;
  // Leading zeros are dropped for display, so "0200" is shown as 200; the size test keeps a lone
  // "0".
  std::string_view count = m.count;
  while (count.size() > 1 && count.front() == '0') count.remove_prefix(1);
  return Texts::Format(m.kind.shown, count);
}

const std::string* Missions::TextAt(std::int64_t position) const {
  if (position < 0 || position >= static_cast<std::int64_t>(_Missions.size())) return nullptr;
  return &_Missions[static_cast<std::size_t>(position)];
}

void Missions::CheckCoins(std::string_view value, std::string_view powerUp) {
  const std::int64_t active = currentMissionActive;
  if (!Names(TextAt(active), value, powerUp) && !Names(TextAt(active + 1), value, powerUp)) return;
  // With active at -1 the next position is 0 and may have matched, so a negative index has to stop
  // here, before the cast to unsigned.
  if (active < 0) return;
  const auto position = static_cast<std::size_t>(active);
  // Grows only as far as needed; checked() reads positions past the end as unmarked.
  if (checked_.size() <= position) checked_.resize(position + 1, false);
  checked_[position] = true;
  Show();
}

void Missions::Adopt(Missions& later) {
  // Only the screen handles are taken: the kept board's list, active position and marks stay, and
  // Show writes them to the new menu.
  Mission1Text = later.Mission1Text;
  Mission2Text = later.Mission2Text;
  MissionToggle = later.MissionToggle;
  boardTexts = later.boardTexts;
  boardToggles = later.boardToggles;
  Show();
}

void Missions::Show() {
  // Widened to 64 bits so that active + 1 cannot overflow.
  const std::int64_t active = currentMissionActive;
  const std::string* first = TextAt(active);
  if (!first) engine::LogWarning("Missions", "no mission at the active position");
  if (engine::Text* t = Mission1Text.get()) t->text = ShownAt(active);
  if (engine::Text* t = Mission2Text.get()) t->text = ShownAt(active + 1);
  for (std::size_t i = 0; i < MissionToggle.size(); ++i)
    SetMark(MissionToggle[i].get(), checked(i));
  for (std::size_t i = 0; i < boardTexts.size(); ++i)
    if (engine::Text* t = boardTexts[i].get()) t->text = ShownAt(static_cast<std::int64_t>(i));
  for (std::size_t i = 0; i < boardToggles.size(); ++i) SetMark(boardToggles[i].get(), checked(i));
}

}  // namespace ld
