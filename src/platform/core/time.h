#pragma once
// Game time as components see it. The runtime advances it once per rendered frame and once per
// fixed physics step. Inside a fixed step deltaTime() is the fixed step, as physics logic expects.

#include <cstdint>

namespace ashblade {

struct TimeDef {
  /// Length of one physics step, seconds of scaled time.
  float fixedDeltaTime = 0.02f;
  /// Longest frame that is simulated; longer real frames are cut to this (seconds).
  float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
 public:
  explicit Time(TimeDef def = {}) : def_(def) {}

  /// Scaled seconds of the current frame, or the fixed step while a fixed step runs.
  float deltaTime() const { return inFixedStep_ ? def_.fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return def_.fixedDeltaTime; }
  void setFixedDeltaTime(float seconds) { def_.fixedDeltaTime = seconds > 0 ? seconds : def_.fixedDeltaTime; }
  float maximumDeltaTime() const { return def_.maximumDeltaTime; }

  /// Multiplier from real to game time; 1 normally, 1e-5 while paused.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Scaled game seconds since the start (at the start of this frame, or of this fixed step).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// Frame pacing requests; the window honours them, headless runs ignore them.
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int count) { vSyncCount_ = count; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Driven by the runtime.
  /// Starts a frame that took `realSeconds`; returns the number of fixed steps it holds.
  int beginFrame(double realSeconds);
  void beginFixedStep();
  void endFixedStep();

 private:
  TimeDef def_;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  int vSyncCount_ = 0;
  int targetFrameRate_ = -1;
};

}  // namespace ashblade
