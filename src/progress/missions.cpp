/*
 * Builds the mission texts once, keeps them with their check marks across scene loads, and writes
 * them onto the current menu's texts and toggles. Two forms of each text are in play: the written
 * one in _Missions, which CheckCoins searches, and the one ShownAt makes for display, so
 * translation cannot break the matching. Awake either makes this board the kept one or hands its
 * references to the board already kept; both paths end in Show.
 */
#include "progress/missions.h"

#include <array>

#include "core/game_settings.h"
#include "core/game_texts.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld {
namespace {

// Each mission as its kind's text and its count, the count as the board writes it (the first coin
// counts with a leading zero).
struct MissionText {
  TextId text;
  std::string_view count;
};
// A row's place is the mission's position, which also indexes the check marks and the board lines,
// so a row inserted in the middle shifts all three. The size is written out: too many rows fail to
// compile, but too few would leave zero-filled entries at the end.
constexpr std::array<MissionText, 36> kMissionTexts = {{
    {TextId::MissionCoins, "0200"},     {TextId::MissionScore, "1000"},
    {TextId::MissionJumps, "10"},       {TextId::MissionRolls, "10"},
    {TextId::MissionMagnets, "2"},      {TextId::MissionJetPacks, "2"},
    {TextId::MissionMultipliers, "2"},  {TextId::MissionCoins, "0500"},
    {TextId::MissionScore, "5000"},     {TextId::MissionJumps, "15"},
    {TextId::MissionRolls, "15"},       {TextId::MissionMagnets, "5"},
    {TextId::MissionJetPacks, "5"},     {TextId::MissionMultipliers, "5"},
    {TextId::MissionCoins, "0750"},     {TextId::MissionScore, "10000"},
    {TextId::MissionJumps, "20"},       {TextId::MissionRolls, "20"},
    {TextId::MissionMagnets, "10"},     {TextId::MissionJetPacks, "10"},
    {TextId::MissionMultipliers, "10"}, {TextId::MissionCoins, "1000"},
    {TextId::MissionScore, "15000"},    {TextId::MissionJumps, "25"},
    {TextId::MissionRolls, "25"},       {TextId::MissionMagnets, "15"},
    {TextId::MissionJetPacks, "15"},    {TextId::MissionMultipliers, "15"},
    {TextId::MissionCoins, "1500"},     {TextId::MissionScore, "20000"},
    {TextId::MissionJumps, "30"},       {TextId::MissionRolls, "30"},
    {TextId::MissionCoins, "2000"},     {TextId::MissionScore, "30000"},
    {TextId::MissionCoins, "2500"},     {TextId::MissionScore, "50000"},
}};

// Plain, case-sensitive substring search; both parts must occur, in either order. A null mission,
// as TextAt gives past the ends, matches nothing.
bool Names(const std::string* mission, std::string_view value, std::string_view powerUp) {
  return mission && mission->find(value) != std::string::npos &&
         mission->find(powerUp) != std::string::npos;
}

// Sets the mark without raising the toggle's change event, so redrawing the board does not look
// like a tap by the player.
void SetMark(engine::Toggle* toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

// A later board must hand over its references before it is destroyed. For the first board, Init
// has to come before Show, which reads the texts Init adds.
void Missions::Awake() {
  if (Instance && Instance != this) {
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
  if (Instance == this) Instance = nullptr;
}

void Missions::Init() {
  // The texts as written, whatever the language: the checks look for their words.
  for (const MissionText& m : kMissionTexts)
    _Missions.push_back(Texts::FormatIn(m.text, Texts::kWritten, m.count));
}

// Gives an empty string outside the list and the written text when that is the saved language.
// Otherwise the text is formatted again from its table row, provided the stored text still equals
// what that row produces.
std::string Missions::ShownAt(std::int64_t position) const {
  const std::string* written = TextAt(position);
  if (!written) return {};
  if (GameSettings::language() == Texts::kWritten ||
      position >= static_cast<std::int64_t>(kMissionTexts.size()))
    return *written;
  const MissionText& m = kMissionTexts[static_cast<std::size_t>(position)];
  // A board whose texts were set otherwise shows them as they are.
  if (*written != Texts::FormatIn(m.text, Texts::kWritten, m.count)) return *written;
  // Drops the padding for translated texts, "0200" becoming "200"; the size test keeps the last
  // digit, so a lone "0" would survive.
  std::string_view count = m.count;
  while (count.size() > 1 && count.front() == '0') count.remove_prefix(1);
  return Texts::FormatIn(m.text, GameSettings::language(), count);
}

// Positions are 64-bit so that callers can ask for active + 1 without overflow. The pointer refers
// into _Missions and holds only until that list changes.
const std::string* Missions::TextAt(std::int64_t position) const {
  if (position < 0 || position >= static_cast<std::int64_t>(_Missions.size())) return nullptr;
  return &_Missions[static_cast<std::size_t>(position)];
}

void Missions::CheckCoins(std::string_view value, std::string_view powerUp) {
  const std::int64_t active = currentMissionActive;
  if (!Names(TextAt(active), value, powerUp) && !Names(TextAt(active + 1), value, powerUp)) return;
  // At -1 the search above can still match position 0 through active + 1; this stops the negative
  // value from becoming a huge index in the cast below.
  if (active < 0) return;
  const auto position = static_cast<std::size_t>(active);
  if (checked_.size() <= position) checked_.resize(position + 1, false);
  checked_[position] = true;
  Show();
}

// Only the references move over. The kept board's active position, texts and check marks stay as
// they are, and Show puts them on the new menu.
void Missions::Adopt(Missions& later) {
  Mission1Text = later.Mission1Text;
  Mission2Text = later.Mission2Text;
  MissionToggle = later.MissionToggle;
  boardTexts = later.boardTexts;
  boardToggles = later.boardToggles;
  Show();
}

void Missions::Show() {
  const std::int64_t active = currentMissionActive;
  const std::string* first = TextAt(active);
  // Only a warning: the lines are still written, as empty strings where no mission exists. At
  // active position 35, the last, the second line is empty.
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
