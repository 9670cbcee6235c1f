/*
 * Decides when a run ends: two limits count the frames played, the replay's end uses the runtime's
 * own frame count.
 */
#include "app/run_limits.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

bool RunLimits::reached(long long played, Runtime& runtime) const {
  if (frames && played >= *frames) return true;
  if (replayEnd && runtime.time().frameCount() >= *replayEnd) return true;
  if (!frames && !replayEnd && fallbackFrames && played >= *fallbackFrames) return true;
  return false;
}

}  // namespace ashblade
