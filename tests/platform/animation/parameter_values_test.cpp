// Parameter values keep one bit per parameter: the first 64 inside the Animator, the rest aside.
// Each value is independent of every other, on both sides of that boundary, and a reset clears
// them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/animation/parameter_values.h"

namespace ashblade {
namespace {

TEST(AnimParameterValues, EachValueIsItsOwnOnBothSidesOfTheInlineWords) {
  constexpr std::size_t kCount = 200;
  const std::vector<std::size_t> set = {0, 1, 63, 64, 65, 127, 128, 199};
  ParameterValues values;
  values.reset(kCount);
  for (std::size_t i : set) values.set(i, true);
  values.set(64, false);  // cleared again: its neighbours stay set
  for (std::size_t i = 0; i < kCount; ++i) {
    const bool expected = i != 64 && std::find(set.begin(), set.end(), i) != set.end();
    EXPECT_EQ(values.get(i), expected) << "parameter " << i;
  }

  values.reset(kCount);
  for (std::size_t i = 0; i < kCount; ++i) EXPECT_FALSE(values.get(i)) << "parameter " << i;
}

}  // namespace
}  // namespace ashblade
