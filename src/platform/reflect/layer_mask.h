#pragma once
// A set of physics layers (bit n = layer n).

#include <cstdint>

namespace ashblade {

struct LayerMask {
  std::uint32_t bits = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
  static LayerMask all() { return LayerMask{0xffffffffu}; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace ashblade
