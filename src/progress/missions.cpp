#include "progress/missions.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace ld {
namespace {

constexpr std::array<std::string_view, 36> kMissionTexts = {
    "Collect 0200 Coins",
    "Score 1000 Points",
    "Jump 10 Times",
    "Slide 10 Times",
    "Pick Up 2 Coin Magnets",
    "Pick Up 2 JetPack Magnets",
    "Pick Up 2 2x Magnets",
    "Collect 0500 Coins",
    "Score 5000 Points",
    "Jump 15 Times",
    "Slide 15 Times",
    "Pick Up 5 Coin Magnets",
    "Pick Up 5 JetPack Magnets",
    "Pick Up 5 2x Magnets",
    "Collect 0750 Coins",
    "Score 10000 Points",
    "Jump 20 Times",
    "Slide 20 Times",
    "Pick Up 10 Coin Magnets",
    "Pick Up 10 JetPack Magnets",
    "Pick Up 10 2x Magnets",
    "Collect 1000 Coins",
    "Score 15000 Points",
    "Jump 25 Times",
    "Slide 25 Times",
    "Pick Up 15 Coin Magnets",
    "Pick Up 15 JetPack Magnets",
    "Pick Up 15 2x Magnets",
    "Collect 1500 Coins",
    "Score 20000 Points",
    "Jump 30 Times",
    "Slide 30 Times",
    "Collect 2000 Coins",
    "Score 30000 Points",
    "Collect 2500 Coins",
    "Score 50000 Points",
};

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
  for (std::string_view text : kMissionTexts) _Missions.emplace_back(text);
}

const std::string* Missions::TextAt(std::int64_t position) const {
  if (position < 0 || position >= static_cast<std::int64_t>(_Missions.size())) return nullptr;
  return &_Missions[static_cast<std::size_t>(position)];
}

void Missions::CheckCoins(std::string_view value, std::string_view powerUp) {
  const std::int64_t active = currentMissionActive;
  if (!Names(TextAt(active), value, powerUp) && !Names(TextAt(active + 1), value, powerUp)) return;
  if (active < 0) return;
  const auto position = static_cast<std::size_t>(active);
  if (checked_.size() <= position) checked_.resize(position + 1, false);
  checked_[position] = true;
  Show();
}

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
  const std::string* second = TextAt(active + 1);
  if (!first) engine::LogWarning("Missions", "no mission at the active position");
  if (engine::Text* t = Mission1Text.get()) t->text = first ? *first : "";
  if (engine::Text* t = Mission2Text.get()) t->text = second ? *second : "";
  for (std::size_t i = 0; i < MissionToggle.size(); ++i)
    SetMark(MissionToggle[i].get(), checked(i));
  for (std::size_t i = 0; i < boardTexts.size(); ++i)
    if (engine::Text* t = boardTexts[i].get()) {
      const std::string* text = TextAt(static_cast<std::int64_t>(i));
      t->text = text ? *text : "";
    }
  for (std::size_t i = 0; i < boardToggles.size(); ++i) SetMark(boardToggles[i].get(), checked(i));
}

}  // namespace ld
