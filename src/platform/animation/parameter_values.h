#pragma once
// The values of an Animator's parameters, one bit each (a bool's value, or whether a trigger is
// set). The first 64 live inside the Animator itself, so that the per-frame transition checks of a
// usual controller read no memory of their own; a controller with more keeps the rest aside.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ashblade {

class ParameterValues {
 public:
  /// `count` parameters, all false.
  void reset(std::size_t count) {
    first_ = 0;
    rest_.assign(count > kInline ? (count - kInline + kInline - 1) / kInline : 0, 0);
  }
  bool get(std::size_t index) const { return (word(index) >> (index % kInline)) & 1u; }
  void set(std::size_t index, bool value) {
    const std::uint64_t bit = std::uint64_t{1} << (index % kInline);
    std::uint64_t& w = word(index);
    w = value ? (w | bit) : (w & ~bit);
  }

 private:
  static constexpr std::size_t kInline = 64;
  std::uint64_t& word(std::size_t index) { return index < kInline ? first_ : rest_[index / kInline - 1]; }
  const std::uint64_t& word(std::size_t index) const {
    return index < kInline ? first_ : rest_[index / kInline - 1];
  }

  std::uint64_t first_ = 0;
  std::vector<std::uint64_t> rest_;  // parameters 64 on, 64 to a word
};

}  // namespace ashblade
