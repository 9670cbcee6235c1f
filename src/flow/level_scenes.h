#pragma once
// Which scenes of the build list are levels. Level n is the scene with build index n, named
// "Level" followed by n; whatever else sits in the build list (the title at 0, the finale right
// after the last level, the menus) is not a level, though the level counter may point at it (after
// the last level it points at the finale).

#include <string_view>

namespace ashblade {

class SceneManager;

/// The scene with build index `buildIndex` is level `buildIndex`.
bool isLevelScene(const SceneManager& scenes, int buildIndex);

/// The level select's scene, opened where a level was asked for and there is none to play.
inline constexpr std::string_view kLevelSelectScene = "LevelSelect";

}  // namespace ashblade
