#pragma once
// Counter arithmetic that stops at the ends of the 32-bit range instead of overflowing. Coins,
// lives and keys are 32-bit ints that players (or a hand-edited save) can push to the limit; the
// next pickup must then leave the count at the limit, not wrap it or trip the sanitizer.

#include <cstdint>
#include <limits>

namespace ashblade {

/// a + b, clamped to the int range.
constexpr int saturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

/// a - b, clamped to the int range.
constexpr int saturatingSub(int a, int b) {
  const std::int64_t difference = std::int64_t{a} - std::int64_t{b};
  if (difference > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (difference < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(difference);
}

}  // namespace ashblade
