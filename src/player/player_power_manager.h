#pragma once
// Timed power-ups of the runner: magnet, flights (jetpack, boom stick, unicorn) and the score
// multiplier. Each starts at a pickup and ends by a delayed call by name, cancelled and scheduled
// again when the same power-up is taken again. The flags are read by the runner, the swipe input,
// the camera and the HUD; the frame tick drains the one power-up bar and switches the 2x badge.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

class FlightLanding;

class PlayerPowerManager : public engine::Component {
 public:
  static inline PlayerPowerManager* instance = nullptr;

  bool isMagnetEnabled = false;
  bool isJetpackEnabled = false;  // any of the three flights
  bool isScoreMultiplierEnabled = false;
  bool isJetPackJustTurnedOff = false;  // a flight ended and the runner has not landed yet

  // The three flights share one flag, one duration and the flight motion; only the ride shown and
  // the name of the end call differ.
  enum class Flight { None, JetPack, BoomStick, Unicorn };

  PlayerPowerManager();
  ~PlayerPowerManager() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void EnableMagnet();
  void DisableMagnet();
  void EnableJetPack();
  void DisableJetPack();
  void EnableBoomStick();
  void DisableBoomStick();
  void EnableUnicorn();
  void DisableUnicron();
  void Enable_Multiplier();
  void Disable_Multiplier();
  void OnAlphabetPick(int index);
  void ShowPowerBar(float _value);
  void resetRunAnim();

  // The flight running now, None on the ground.
  Flight currentFlight() const { return flight_; }
  // The game time at which the running flight's end call falls due.
  float flightEndsAt() const { return flightEndsAt_; }
  // A flight's end waits while no way down and on is open: it looks again after this long, for at
  // most kLongestLandingWait beyond the flight's own duration.
  static constexpr float kLandingRetry = 0.1f;
  static constexpr float kLongestLandingWait = 4.0f;

  // What this run took and how many flights came to their end, for the soak tool's report.
  struct Tally {
    int magnets = 0, jetPacks = 0, boomSticks = 0, unicorns = 0, multipliers = 0, letters = 0;
    int flightsEnded = 0;
    int landingsPutOff = 0;  // times a flight's end waited for a way down
  };
  const Tally& tally() const { return tally_; }

  LD_NAMED_METHODS(LD_NAMED(PlayerPowerManager, DisableMagnet),
                   LD_NAMED(PlayerPowerManager, DisableJetPack),
                   LD_NAMED(PlayerPowerManager, DisableBoomStick),
                   LD_NAMED(PlayerPowerManager, DisableUnicron),
                   LD_NAMED(PlayerPowerManager, Disable_Multiplier),
                   LD_NAMED(PlayerPowerManager, resetRunAnim))

 private:
  void StartFlight(Flight kind);
  void EndFlight(Flight kind);
  void RefillBar();

  Flight flight_ = Flight::None;
  float flightEndsAt_ = 0.0f;
  float flightDueAt_ = 0.0f;  // when the flight's own duration ran out
  std::unique_ptr<FlightLanding> landing_;
  Tally tally_;
};

}  // namespace ld
