#include "platform/core/time.h"

#include <algorithm>

namespace ashblade {

int Time::beginFrame(double realSeconds) {
  double real = std::clamp(realSeconds, 0.0, static_cast<double>(def_.maximumDeltaTime));
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(real);
  unscaledTime_ += real;
  deltaTime_ = static_cast<float>(real * timeScale_);
  time_ += static_cast<double>(deltaTime_);
  // Fixed steps catch up with the frame's time; a tiny epsilon keeps exact multiples stable.
  int steps = 0;
  double step = def_.fixedDeltaTime;
  double pendingTime = fixedTime_;
  while (pendingTime + step <= time_ + 1e-9) {
    pendingTime += step;
    ++steps;
  }
  return steps;
}

void Time::beginFixedStep() {
  fixedTime_ += def_.fixedDeltaTime;
  inFixedStep_ = true;
}

void Time::endFixedStep() { inFixedStep_ = false; }

}  // namespace ashblade
