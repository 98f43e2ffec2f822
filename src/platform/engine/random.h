#pragma once
// One seeded generator for the whole game, so that a headless run with a fixed seed is repeatable
// frame for frame. The two range forms the game uses: integers with an exclusive maximum, floats
// with an inclusive maximum.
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
