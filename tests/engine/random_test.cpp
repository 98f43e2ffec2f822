// The seeded generator: repeatable, and the two range forms.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"

namespace ld::engine {
namespace {

// Checks that seeded generators repeat their sequences, then the integer and float forms of Range,
// then the Random facade over an engine's seed. The generator tests build their own
// RandomGenerator with fixed seeds, while the last test constructs an Engine before it draws
// through the facade.
TEST(Random, SameSeedSameSequenceDifferentSeedDifferentSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // The |= does not short-circuit, so c draws on every pass and stays level with a.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, IntegerRangeExcludesItsMaximumAndCoversTheRest) {
  RandomGenerator g(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = g.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Exactly -2, -1, 0, 1 and 2 must turn up.
  EXPECT_EQ(seen.size(), 5u);
}

struct DegenerateCase {
  int min, max;
};

class EmptyIntegerRange : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(EmptyIntegerRange, ReturnsTheMinimum) {
  RandomGenerator g(3);
  // Reversed bounds count as empty too: 5 to 1 gives 5.
  EXPECT_EQ(g.Range(GetParam().min, GetParam().max), GetParam().min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, EmptyIntegerRange,
                         ::testing::Values(DegenerateCase{0, 0}, DegenerateCase{5, 5},
                                           DegenerateCase{5, 1}));

TEST(Random, FloatRangeStaysInsideItsInclusiveBounds) {
  RandomGenerator g(9);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const float v = g.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float u = g.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // The draws must also come within 0.1 of both ends, not just cluster inside.
  EXPECT_LT(lo, -1.4f);
  EXPECT_GT(hi, 2.4f);
  EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(g.Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, FacadeUsesTheEngineSeed) {
  std::vector<int> first, second;
  for (auto* out : {&first, &second}) {
    // Each pass destroys its engine, so the second list starts again from the seed.
    Engine engine({.seed = 1234});
    for (int i = 0; i < 20; ++i) out->push_back(Random::Range(0, 100));
  }
  EXPECT_EQ(first, second);
  Engine engine;
  Random::InitState(1234);
  EXPECT_EQ(Random::Range(0, 100), first[0]);
}

}  // namespace
}  // namespace ld::engine
