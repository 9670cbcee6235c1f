#pragma once
// RGBA colour with float channels from 0 to 1.

namespace ashblade {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  /// Equal when the sum of squared channel differences is below 9.99999944e-11.
  friend bool operator==(const Color& x, const Color& y) {
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
  }

  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace ashblade
