#include "platform/window/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace ashblade {

double pacingDelay(const PacingRequest& request, double elapsed) {
  double period = 0;
  if (request.vSyncCount > 0) {
    period = request.vSyncCount / static_cast<double>(request.refreshRate > 0 ? request.refreshRate : 60);
    // A present that waited for the display lands close to the period: no extra wait, or the
    // next refresh would be missed.
    if (elapsed >= period * 0.9) return 0;
  } else if (request.targetFrameRate > 0) {
    period = 1.0 / request.targetFrameRate;
  }
  return std::max(0.0, period - elapsed);
}

void FramePacer::afterPresent(const PacingRequest& request) {
  Clock::time_point now = Clock::now();
  if (started_) {
    double delay = pacingDelay(request, std::chrono::duration<double>(now - last_).count());
    if (delay > 0) {
      // Counting from the planned wake-up, not the actual one, keeps sleep overshoot from
      // adding up into a lower frame rate.
      Clock::time_point wake = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
      std::this_thread::sleep_until(wake);
      now = wake;
    }
  }
  started_ = true;
  last_ = now;
}

}  // namespace ashblade
