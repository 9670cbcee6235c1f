#pragma once
// The busiest level as the benchmarks play it: the game's Level6, reached the way a player reaches
// it, by its replay (replays/level6.replay) played from the shop, at the replay's own 0.02 s frames.

#include <string>

namespace ashblade {
class Runtime;
}

namespace ashblade::bench {

inline constexpr const char* kBusiestLevel = "Level6";
/// The frames BM_BusiestLevelFrame times once the hero has been in the level for two seconds.
inline constexpr int kBusiestLevelTimedFrames = 600;

/// Plays the level's replay from the shop until the hero has been in the level for two seconds;
/// false with `error` set when the level cannot be reached. Frames are drawn when the runtime's
/// RenderSystem has a painter.
bool reachBusiestLevel(Runtime& rt, std::string& error);

/// A run of the busiest level with drawing, alone in its process: the game made, an off-screen
/// painter the size of the screen set from the first frame, the level reached by its replay and
/// played on for kBusiestLevelTimedFrames frames, as BM_BusiestLevelFrame plays it. Returns the
/// process's exit status (0 when the level was played, 1 when it could not be).
int playBusiestLevelDrawnAlone();

}  // namespace ashblade::bench
