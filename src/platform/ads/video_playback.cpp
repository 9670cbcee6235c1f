/*
 * Works out the countdown number from a video's clock.
 */
#include "platform/ads/video_playback.h"

#include <cmath>

namespace ashblade {

int VideoPlayback::secondsLeft() const {
  double left = static_cast<double>(def.videoSeconds) - elapsed;
  // With 3.0000000001 s left, the 1e-9 keeps the countdown at 3 instead of 4.
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

}  // namespace ashblade
