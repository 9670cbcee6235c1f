/*
 * Builds a scene file's objects into the running scene, once on request or again after each load
 * of a named scene. The frame-end call notices a load by the changed load count, then adds the
 * matching files.
 */
#include "app/scene_addition.h"

#include <filesystem>

#include "platform/runtime/runtime.h"
#include "platform/scene/content_error.h"
#include "platform/runtime/object_world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_file.h"

namespace ashblade {

bool addSceneObjects(Runtime& runtime, const std::string& file, std::string& error) {
  std::error_code fsError;
  if (!std::filesystem::is_regular_file(file, fsError)) {
    error = "--add: no scene file at '" + file + "'";
    return false;
  }
  std::string why;
  auto doc = readSceneFile(file, file, why, runtime.def().contentDir);
  if (!doc) {
    error = "--add: " + why;
    return false;
  }
  try {
    SceneBuilder builder(runtime, file);
    // Attached only after the whole file is built, so a ContentError on the way leaves the world
    // without these roots.
    std::vector<SceneObject*> roots = builder.buildScene((*doc)["objects"]);
    runtime.world().attachRoots(roots);
  } catch (const ContentError& e) {
    error = std::string("--add: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace ashblade

namespace ashblade {

void SceneAdditions::frameEnded(Runtime& runtime) {
  const int loads = runtime.scenes().loadCount();
  // Comparing counts, not names, also catches a reload of the same scene.
  if (loads == seenLoads_) return;
  seenLoads_ = loads;
  const std::string& running = runtime.scenes().activeScene().name;
  for (const Entry& e : entries_) {
    if (e.scene != running) continue;
    std::string error;
    if (!addSceneObjects(runtime, e.file, error)) runtime.log().error("--add-in " + e.scene + ": " + error);
  }
}

}  // namespace ashblade
