/*
 * Produces a repeatable pseudo-random sequence from a 64-bit seed. Seeding expands that one number
 * into two state words, and each later draw advances them and is mapped to an integer or float
 * range. Results therefore depend on the order and number of draws as well as on the seed.
 */
#include "platform/core/random.h"

namespace ashblade {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  state_[0] = splitmix(x);
  state_[1] = splitmix(x);
}

std::uint64_t Random::next() {
  // xoroshiro128+
  std::uint64_t s0 = state_[0];
  std::uint64_t s1 = state_[1];
  std::uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so it leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps the subtraction from overflowing when the bounds lie far apart. With
  // bounds -3 and 3 the span is 6, and a draw of 10 gives -3 + 4 = 1.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can occur.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
  float t = value();
  float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard rounding at the ends.
  if (minInclusive <= maxInclusive) {
    if (v < minInclusive) v = minInclusive;
    if (v > maxInclusive) v = maxInclusive;
  }
  return v;
}

}  // namespace ashblade
