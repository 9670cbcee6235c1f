#pragma once
// A replay names the seed and the frame time its run needs; they apply unless the command line
// gives its own.

#include "app/options.h"
#include "platform/input/replay.h"

namespace ashblade {

/// Takes the replay's seed and frame time into `options` where the command line left them out.
void applyReplaySettings(const Replay& replay, Options& options);

/// The replay a run records: its input, the seed, the frame time when the run used the fixed one
/// (headless), and the last frame.
Replay recordedReplay(const Replay& input, const Options& options, long long lastFrame);

}  // namespace ashblade
