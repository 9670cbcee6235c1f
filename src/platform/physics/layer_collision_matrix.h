#pragma once
// Which physics layers touch which: by default every layer touches every layer. Symmetric.

#include <array>
#include <cstdint>

namespace ashblade {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { reset(); }

  /// Every pair collides again.
  void reset() { rows_.fill(0xffffffffu); }
  /// Layers outside 0..31 are ignored.
  void set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    if (collide) {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    } else {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    }
  }
  bool collides(int a, int b) const { return !valid(a) || !valid(b) || ((rows_[a] >> b) & 1u) != 0; }

 private:
  static bool valid(int layer) { return layer >= 0 && layer < 32; }
  std::array<std::uint32_t, 32> rows_{};
};

}  // namespace ashblade
