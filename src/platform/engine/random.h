#pragma once
// One seeded generator for the whole game, so that a headless run with a fixed seed is repeatable
// frame for frame. The two range forms the game uses: integers with an exclusive maximum, floats
// with an inclusive maximum.
#include <array>
#include <cstdint>

namespace ld::engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // [min, maxExclusive); returns min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // [min, maxInclusive]; returns min when maxInclusive <= min.
  float Range(float min, float maxInclusive);
  float value();  // [0, 1]
  // The generator's whole state, to start a replay where a recorded run started.
  std::array<std::uint64_t, 2> state() const { return {state_[0], state_[1]}; }
  void SetState(const std::array<std::uint64_t, 2>& state);

 private:
  std::uint64_t state_[2] = {0, 0};
};

struct Random {
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float value();
  static void InitState(std::uint64_t seed);
};

}  // namespace ld::engine
