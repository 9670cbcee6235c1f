/*
 * Checks that saturating addition and subtraction give the exact result where it fits in an int
 * and the nearer limit where it does not.
 */
#include "platform/core/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace ashblade {
namespace {

TEST(SaturatingArithmetic, StopsAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int a, b, sum, difference;
  };
  // In the last row -1 - kMax is exactly kMin, so that limit is reached without clamping.
  const Case cases[] = {
      {2, 3, 5, -1},
      {kMax, 1, kMax, kMax - 1},
      {kMax, kMax, kMax, 0},
      {kMin, -1, kMin, kMin + 1},
      {kMin, 1, kMin + 1, kMin},
      {0, kMin, kMin, kMax},  // -kMin does not fit either
      {-1, kMax, kMax - 1, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(saturatingSub(c.a, c.b), c.difference);
  }
}

}  // namespace
}  // namespace ashblade
