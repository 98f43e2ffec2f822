#pragma once
// The optional rising pace: the run's speed grows with the distance run, by 2 units a second every
// 100 m, from the start speed up to a cap half again as fast, so that the constant pace of a long
// run stops being easy.
namespace ld {

struct RisingPace {
  static constexpr float kGainPerMetre = 0.02f;
  static constexpr float kCapFactor = 1.5f;
  // The speed at `metres` from the start, never below `startSpeed`.
  static float SpeedAt(float startSpeed, float metres);
};

}  // namespace ld
