// The seedable random source: bounds as the game expects them, and reproducible sequences.

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace ashblade
