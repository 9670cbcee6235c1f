#pragma once
// Seeds of tests that draw random timings or orders. Each such test prints the seed it used;
// setting ASHBLADE_TEST_SEED to that number runs the same draws again.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ashblade::testing {

/// ASHBLADE_TEST_SEED when it is set, else `fallback`; recorded in the test's output either way.
inline unsigned testSeed(unsigned fallback) {
  unsigned seed = fallback;
  if (const char* text = std::getenv("ASHBLADE_TEST_SEED"); text != nullptr && *text != '\0') {
    const std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
    if (ec != std::errc() || end != s.data() + s.size()) {
      ADD_FAILURE() << "ASHBLADE_TEST_SEED must be a whole number, got \"" << s << "\"";
      seed = fallback;
    }
  }
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  std::printf("seed %u (set ASHBLADE_TEST_SEED=%u to draw the same again)\n", seed, seed);
  return seed;
}

}  // namespace ashblade::testing
