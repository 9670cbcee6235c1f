#pragma once
// Where frame times come from: a real clock for play in a window, a fixed step for headless runs,
// tests and replays (which must reproduce a run exactly).

#include <chrono>

namespace ashblade {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Real seconds the frame that is starting stands for.
  virtual double nextFrameSeconds() = 0;
};

/// Every frame lasts the same time (default 1/61 s).
class FixedFrameClock : public FrameClock {
 public:
  explicit FixedFrameClock(double seconds = 1.0 / 61.0) : seconds_(seconds) {}
  double nextFrameSeconds() override { return seconds_; }
  void setSeconds(double seconds) { seconds_ = seconds; }

 private:
  double seconds_;
};

/// Measures wall-clock time between frames.
class RealFrameClock : public FrameClock {
 public:
  double nextFrameSeconds() override {
    auto now = std::chrono::steady_clock::now();
    double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 1.0 / 61.0;
    started_ = true;
    last_ = now;
    return dt;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace ashblade
