#include "app/replay_settings.h"

namespace ashblade {

void applyReplaySettings(const Replay& replay, Options& options) {
  if (replay.seed && !options.seedGiven) options.seed = *replay.seed;
  if (replay.frameSeconds && !options.frameDtGiven) options.frameDt = *replay.frameSeconds;
}

Replay recordedReplay(const Replay& input, const Options& options, long long lastFrame) {
  Replay out = input;
  out.seed = options.seed;
  // A windowed run's frames last as long as the display takes; only a headless run has a frame
  // time to repeat.
  if (options.headless) out.frameSeconds = options.frameDt;
  out.endFrame = lastFrame;
  return out;
}

}  // namespace ashblade
