#pragma once
// The game's seedable random source. Integer ranges exclude the upper bound; float ranges include
// both ends. The same seed gives the same sequence on every machine (no std distributions, whose
// output differs between library versions).

#include <cstdint>

namespace ashblade {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float value();

 private:
  std::uint64_t next();
  std::uint64_t seed_ = 0;
  std::uint64_t state_[2] = {0, 0};
};

}  // namespace ashblade
