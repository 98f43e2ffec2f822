/*
 * Turns a 128-bit state into the game's random numbers. Seeding spreads one 64-bit number over
 * that state, and NextU32 steps it forward. The range forms and value() spend at most one step per
 * call, so the same seed and the same order of calls give the same results. The static Random
 * functions forward to the running engine's generator and return a fixed fallback when there is
 * none.
 */
#include "platform/engine/random.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace ld::engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  // Advances the caller's x, so two calls in a row yield different words.
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

RandomGenerator* CurrentGenerator() {
  Engine* engine = RunningEngine("Random");
  return engine ? &engine->random() : nullptr;
}

}  // namespace

void RandomGenerator::SetState(const std::array<std::uint64_t, 2>& state) {
  // An all-zero state would give zeros for ever; it is a seed of 0 instead.
  if (state[0] == 0 && state[1] == 0) {
    Seed(0);
    return;
  }
  state_[0] = state[0];
  state_[1] = state[1];
}

void RandomGenerator::Seed(std::uint64_t seed) {
  // SplitMix64 spreads any seed (0 included) over the whole state; xoroshiro must not start at
  // zero.
  std::uint64_t x = seed;
  state_[0] = SplitMix64(x);
  state_[1] = SplitMix64(x);
  if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

std::uint32_t RandomGenerator::NextU32() {
  // xoroshiro128+; the high bits are the strong ones.
  const std::uint64_t s0 = state_[0];
  std::uint64_t s1 = state_[1];
  const std::uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = Rotl(s1, 37);
  return static_cast<std::uint32_t>(result >> 32);
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty range returns before drawing, so it leaves the sequence where it was.
  if (maxExclusive <= min) return min;
  // Widened first because the difference can overflow int, as from INT_MIN to INT_MAX.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                        static_cast<std::int64_t>(min));
  // Scales the draw by multiply and shift: with span 10, a draw of 0x80000000 picks 5 and the
  // largest picks 9, never 10.
  const std::uint64_t pick = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float RandomGenerator::Range(float min, float maxInclusive) {
  // Written negated so that a NaN bound also returns min.
  if (!(maxInclusive > min)) return min;
  // Dividing by the largest draw lets t reach exactly 1, which makes the maximum attainable.
  const double t = static_cast<double>(NextU32()) / 4294967295.0;
  const double v = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
  return std::clamp(static_cast<float>(v), min, maxInclusive);
}

float RandomGenerator::value() {
  return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

int Random::Range(int min, int maxExclusive) {
  RandomGenerator* g = CurrentGenerator();
  return g ? g->Range(min, maxExclusive) : min;
}

float Random::Range(float min, float maxInclusive) {
  RandomGenerator* g = CurrentGenerator();
  return g ? g->Range(min, maxInclusive) : min;
}

float Random::value() {
  RandomGenerator* g = CurrentGenerator();
  return g ? g->value() : 0.0f;
}

void Random::InitState(std::uint64_t seed) {
  // With no running engine the seed is dropped, not kept for later.
  if (RandomGenerator* g = CurrentGenerator()) g->Seed(seed);
}

}  // namespace ld::engine
