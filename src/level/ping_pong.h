#pragma once
// PingPong(t, length): rises linearly from 0 to `length` and falls back to 0 over every
// 2 x `length` units of t (the blinking and pulsing effects run on it).

#include <cmath>

namespace ashblade {

inline float pingPong(double t, float length) {
  double period = 2.0 * length;
  double phase = t - std::floor(t / period) * period;  // in [0, period), also for negative t
  return static_cast<float>(length - std::abs(phase - length));
}

}  // namespace ashblade
