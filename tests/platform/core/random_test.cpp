// The seedable random source: bounds as the game expects them, and reproducible sequences.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace ashblade {
namespace {

TEST(Random, IntegerRangeExcludesItsUpperBoundAndCoversTheRest) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(r.range(2, 5));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(r.range(3, 3), 3);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  Random r(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.range(0.9f, 1.2f);
    ASSERT_GE(v, 0.9f);
    ASSERT_LE(v, 1.2f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.901f);
  EXPECT_GT(hi, 1.199f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

// Replays, tests and level layouts depend on the exact numbers a seed gives: these are the numbers
// the source has always given, and a change to them breaks every recorded run.
struct PinnedSequence {
  std::uint64_t seed;
  std::vector<int> ints;    // range(0, 1000) six times
  std::vector<int> signedInts;  // then range(-50, 50) three times
  std::vector<float> values;    // then value() three times
  std::vector<float> floats;    // then range(-2.5f, 4.0f) three times
};

TEST(Random, EachSeedGivesItsPinnedSequence) {
  const PinnedSequence table[] = {
      {0x5eed, {57, 935, 649, 905, 524, 384}, {-43, 47, -27}, {0.369471282f, 0.835295975f, 0.490835518f},
       {-1.2852273f, 3.67878532f, 2.99959135f}},
      {1, {368, 584, 444, 397, 69, 137}, {49, 45, -19}, {0.434773833f, 0.143769875f, 0.748106539f},
       {1.72452688f, 1.28039455f, -0.279646397f}},
  };
  for (const auto& pinned : table) {
    SCOPED_TRACE("seed " + std::to_string(pinned.seed));
    Random r(1234);
    r.setSeed(pinned.seed);  // a reseeded source starts the seed's sequence afresh
    for (int expected : pinned.ints) EXPECT_EQ(r.range(0, 1000), expected);
    for (int expected : pinned.signedInts) EXPECT_EQ(r.range(-50, 50), expected);
    for (float expected : pinned.values) EXPECT_EQ(r.value(), expected);
    for (float expected : pinned.floats) EXPECT_EQ(r.range(-2.5f, 4.0f), expected);
  }
}

}  // namespace
}  // namespace ashblade
