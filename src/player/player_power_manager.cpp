#include "player/player_power_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "core/game_play_gui.h"
#include "platform/engine/animation.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "player/player_animation_controller.h"
#include "player/player_script.h"
#include "progress/daily_challenge_manager.h"
#include "track/flight_landing.h"
#include "track/power_up_generator.h"
#include "track/upper_coins_script.h"

namespace ld {

namespace {

using Flight = PlayerPowerManager::Flight;

constexpr Flight kFlights[] = {Flight::JetPack, Flight::BoomStick, Flight::Unicorn};

const char* EndCallOf(Flight kind) {
  switch (kind) {
    case Flight::JetPack:
      return "DisableJetPack";
    case Flight::BoomStick:
      return "DisableBoomStick";
    case Flight::Unicorn:
      return "DisableUnicron";
    case Flight::None:
      break;
  }
  return "";
}

engine::GameObject* RideOf(const PlayerScript& runner, Flight kind) {
  switch (kind) {
    case Flight::JetPack:
      return runner.jetPackObject;
    case Flight::BoomStick:
      return runner.boomStickObject;
    case Flight::Unicorn:
      return runner.unicorn;
    case Flight::None:
      break;
  }
  return nullptr;
}

// The boom stick and the unicorn carry a rider of their own: the runner's body is hidden meanwhile.
bool HidesBody(Flight kind) {
  return kind == Flight::BoomStick || kind == Flight::Unicorn;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void PlayClip(const PlayerScript* runner, const char* clip) {
  if (!runner || !runner->playerFBX) return;
  if (auto* clips = runner->playerFBX->GetComponent<engine::Animation>()) clips->Play(clip);
}

float Duration(float GameManager::*field) {
  return GameManager::instance ? GameManager::instance->*field : 0.0f;
}

// A debug line for each power-up taken, with its frame, to find it again in a recorded session.
// Put together on the stack: a pickup's frame takes nothing from the heap.
void LogTaken(std::string_view what) {
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%.*s at frame %d", static_cast<int>(what.size()),
                              what.data(), engine::Time::frameCount());
  if (n <= 0) return;
  engine::Log("PlayerPowerManager",
              std::string_view(line, std::min(static_cast<std::size_t>(n), sizeof line - 1)));
}

void FreePowerUpSlot() {
  if (PowerUpGenerator::instance) PowerUpGenerator::instance->isPowerOnScreen = false;
}

}  // namespace

PlayerPowerManager::PlayerPowerManager() : landing_(std::make_unique<FlightLanding>()) {}
PlayerPowerManager::~PlayerPowerManager() = default;

void PlayerPowerManager::Awake() {
  instance = this;
}

void PlayerPowerManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerPowerManager::RefillBar() {
  // One bar serves every power-up: each start fills it again, or after the first power-up it would
  // stay empty for good.
  if (GamePlayGUI::instance) GamePlayGUI::instance->RefillPowerUpBar();
}

// --- magnet ------------------------------------------------------------------------------------

void PlayerPowerManager::EnableMagnet() {
  ++tally_.magnets;
  LogTaken("magnet");
  PlayerScript* runner = PlayerScript::instance;
  // In the air the flight's clip stays: the magnet's run clip comes with the landing.
  if (!isJetpackEnabled) PlayClip(runner, "RunMagnet_d1");
  if (runner) SetActive(runner->magnetObject, true);
  isMagnetEnabled = true;
  RefillBar();
  CancelInvoke("DisableMagnet");
  Invoke("DisableMagnet", Duration(&GameManager::MagnetpowerDuration));
}

void PlayerPowerManager::DisableMagnet() {
  FreePowerUpSlot();
  if (PlayerScript::instance) SetActive(PlayerScript::instance->magnetObject, false);
  if (PlayerAnimationController::instance) PlayerAnimationController::instance->OnMagnetDisable();
  isMagnetEnabled = false;
}

// --- flights -----------------------------------------------------------------------------------

void PlayerPowerManager::EnableJetPack() {
  ++tally_.jetPacks;
  LogTaken("jetpack");
  StartFlight(Flight::JetPack);
}
void PlayerPowerManager::DisableJetPack() {
  EndFlight(Flight::JetPack);
}
void PlayerPowerManager::EnableBoomStick() {
  ++tally_.boomSticks;
  LogTaken("boom stick");
  StartFlight(Flight::BoomStick);
}
void PlayerPowerManager::DisableBoomStick() {
  EndFlight(Flight::BoomStick);
}
void PlayerPowerManager::EnableUnicorn() {
  ++tally_.unicorns;
  LogTaken("unicorn");
  StartFlight(Flight::Unicorn);
}
void PlayerPowerManager::DisableUnicron() {
  EndFlight(Flight::Unicorn);
}

void PlayerPowerManager::StartFlight(Flight kind) {
  PlayerScript* runner = PlayerScript::instance;
  if (PlayerAnimationController::instance)
    PlayerAnimationController::instance->CancelInvoke("PlayRunAnimation");
  if (runner) {
    runner->hasJumpedFromGround = true;  // the next landing runs the landing step
    runner->speedBoostDueToJetPack =
        GameManager::instance ? GameManager::instance->speedBoostDueToJetPack : 1.0f;
  }
  PlayClip(runner, "Flying_d1");
  // A flight of another kind taken in the air takes over: its ride replaces the one shown and its
  // end call is the only one left, so one end brings everything back down together.
  for (Flight other : kFlights) {
    if (other == kind) continue;
    CancelInvoke(EndCallOf(other));
    if (runner) SetActive(RideOf(*runner, other), false);
  }
  if (runner) {
    SetActive(RideOf(*runner, kind), true);
    SetActive(runner->playerBody, !HidesBody(kind));
    runner->isJetPackActive = 1;
  }
  isJetpackEnabled = true;
  flight_ = kind;
  RefillBar();
  CancelInvoke(EndCallOf(kind));
  Invoke(EndCallOf(kind), Duration(&GameManager::JetPackPowerDuration));
  flightEndsAt_ = engine::Time::time() + Duration(&GameManager::JetPackPowerDuration);
  flightDueAt_ = flightEndsAt_;
  if (UpperCoinsScript::instance) StartCoroutine(UpperCoinsScript::instance->CreateJetpackCoins());
}

void PlayerPowerManager::EndFlight(Flight kind) {
  PlayerScript* runner = PlayerScript::instance;
  if (flight_ != kind) {
    // No flight of this kind runs (a call by name out of turn): only its ride is put away.
    if (runner) SetActive(RideOf(*runner, kind), false);
    return;
  }
  // Let go over the wrong rows, the runner would come down where no move saves it (it cannot roll
  // until it lands): the flight goes on a little while no way down and on is open, up to a bound.
  if (engine::Time::time() < flightDueAt_ + kLongestLandingWait && !landing_->OpenNow()) {
    Invoke(EndCallOf(kind), kLandingRetry);
    flightEndsAt_ = engine::Time::time() + kLandingRetry;
    ++tally_.landingsPutOff;
    return;
  }
  ++tally_.flightsEnded;
  PlayClip(runner, "Jump");
  if (runner) runner->speedBoostDueToJetPack = 1.0f;
  FreePowerUpSlot();
  isJetPackJustTurnedOff = true;
  isJetpackEnabled = false;
  flight_ = Flight::None;
  if (runner) {
    runner->isJetPackActive = 0;
    SetActive(RideOf(*runner, kind), false);
    SetActive(runner->playerBody, true);
  }
}

// --- score multiplier --------------------------------------------------------------------------

void PlayerPowerManager::Enable_Multiplier() {
  ++tally_.multipliers;
  LogTaken("score multiplier");
  isScoreMultiplierEnabled = true;
  RefillBar();
  CancelInvoke("Disable_Multiplier");
  Invoke("Disable_Multiplier", Duration(&GameManager::MultiplierDuration));
}

void PlayerPowerManager::Disable_Multiplier() {
  isScoreMultiplierEnabled = false;
}

// --- letters, the bar, the badge ---------------------------------------------------------------

void PlayerPowerManager::OnAlphabetPick(int index) {
  ++tally_.letters;
  LogTaken("letter " + std::to_string(index));
  if (_DailyChallengeManager::Instance)
    _DailyChallengeManager::Instance->UpdateIndexValue(index);
  else
    engine::LogWarning("PlayerPowerManager", "no daily challenge in the scene; letter dropped");
}

void PlayerPowerManager::Update() {
  // In every state; while paused the frame time is 0 and nothing drains. The bar shows which one
  // it drains for.
  using Kind = GamePlayGUI::PowerUpKind;
  const auto show = [](Kind kind) {
    if (GamePlayGUI::instance) GamePlayGUI::instance->ShowPowerUpKind(kind);
  };
  if (isJetpackEnabled) {
    show(Kind::Flight);
    ShowPowerBar(Duration(&GameManager::JetPackPowerDuration));
  } else if (isMagnetEnabled) {
    show(Kind::Magnet);
    ShowPowerBar(Duration(&GameManager::MagnetpowerDuration));
  } else if (isScoreMultiplierEnabled) {
    show(Kind::Multiplier);
    ShowPowerBar(Duration(&GameManager::MultiplierDuration));
  }
  // The badge follows the multiplier itself on every tick, so it never outlives it while a flight
  // or the magnet runs.
  if (GamePlayGUI::instance) GamePlayGUI::instance->Show2xPower(isScoreMultiplierEnabled);
}

void PlayerPowerManager::ShowPowerBar(float _value) {
  if (!GamePlayGUI::instance) return;
  const float dt = engine::Time::deltaTime();
  // A duration of 0 (or less) empties the bar at once; no infinity or NaN reaches the fill.
  const float share = dt <= 0.0f ? 0.0f : (_value > 0.0f ? std::min(dt / _value, 1.0f) : 1.0f);
  GamePlayGUI::instance->ShowPowerUpBar(share);
}

void PlayerPowerManager::resetRunAnim() {
  if (PlayerAnimationController::instance) PlayerAnimationController::instance->PlayRunAnimation();
}

}  // namespace ld
