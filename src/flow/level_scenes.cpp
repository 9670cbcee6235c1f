/*
 * Tells levels from other scenes by requiring a scene's name and build index to agree.
 */
#include "flow/level_scenes.h"

#include <string>

#include "platform/scene/scene_manager.h"

namespace ashblade {

bool isLevelScene(const SceneManager& scenes, int buildIndex) {
  auto scene = scenes.find(buildIndex);
  // Index 3 passes only with a scene named "Level3"; an index without a scene gives false.
  return scene && scene->name == "Level" + std::to_string(buildIndex);
}

}  // namespace ashblade
