#pragma once
// When a run of the executable stops on its own: after --frames frames, at the end frame of a
// --replay, or (headless, with neither and no --record) after 610 frames, about 10 seconds.
// A window run without a limit goes on until the window closes or the game quits.

#include <cstdint>
#include <optional>

namespace ashblade {

class Runtime;

struct RunLimits {
  std::optional<long long> frames;
  std::optional<std::int64_t> replayEnd;
  /// Frames a run with no other end plays; nullopt: no such limit (a window run).
  std::optional<long long> fallbackFrames;

  /// Whether the run has played enough after `played` frames of this run.
  bool reached(long long played, Runtime& runtime) const;
};

}  // namespace ashblade
