#pragma once
// Acts on what the runner touches, by the touched volume's tag alone: coins and gems are counted,
// power-ups and letters picked up, a side volume sends the runner back to its lane, and trains and
// barricades end the run unless a flight (or, under a large barricade, a roll) protects it.
#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"

namespace ld {

class PlayerCollisionDetector : public engine::Component {
 public:
  static constexpr float kSparkleTime = 0.005f;

  engine::ParticleSystem* coinPfx = nullptr;
  std::int32_t _BoostPower = 0;
  std::int32_t _Magnets = 0;
  std::int32_t BoomStick = 0;
  // Flight pick-ups of this run (jetpack, boom stick and unicorn alike), reported to the flight
  // objective "JetPack": nothing else counts them, and without them that objective could never
  // be completed and the objective list would stop there.
  std::int32_t _Flights = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void StopCoinPfxEmition();
  void ObjectiveCheck();

  LD_NAMED_METHODS(LD_NAMED(PlayerCollisionDetector, StopCoinPfxEmition))

 private:
  void Pickup(engine::GameObject& touched);
  // The death sequence with clip "DeathOne" or "DeathTwo".
  void Die(std::string_view clip, const engine::GameObject& hit);
  void OnLetter(engine::GameObject& letter);
};

}  // namespace ld
