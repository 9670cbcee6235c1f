#pragma once
// Keeps a window's frame rate to what the game asks for (Time::vSyncCount / targetFrameRate):
// with vSyncCount n > 0, one frame per n display refreshes; otherwise targetFrameRate frames a
// second, or as fast as possible when that is not above 0. Presenting with vsync already waits
// for the display; when the driver does not (a software renderer, a virtual display) the pacer
// sleeps the rest of the refresh period instead.

#include <chrono>

namespace ashblade {

struct PacingRequest {
  int vSyncCount = 0;
  int targetFrameRate = -1;
  /// Display refresh rate, Hz (60 when the display does not say).
  int refreshRate = 60;
};

/// Seconds to wait after presenting a frame, `elapsed` seconds after the previous frame started.
double pacingDelay(const PacingRequest& request, double elapsed);

class FramePacer {
 public:
  /// Call right after presenting: sleeps as long as pacingDelay says.
  void afterPresent(const PacingRequest& request);

 private:
  using Clock = std::chrono::steady_clock;
  bool started_ = false;
  Clock::time_point last_;
};

}  // namespace ashblade
