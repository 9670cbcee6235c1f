#pragma once
// `--add FILE`: the objects of a scene file (or a Tiled map) are built into the scene running at
// start, beside its own objects, so that a check can place a probe (a trigger counter, a hero at
// a spot, an event) in a real level or the shop. They belong to that scene and go when it is
// unloaded; the file's scene settings (physics, camera) are not applied.

#include <string>
#include <vector>

namespace ashblade {

class Runtime;

/// Builds and attaches the file's objects; false with `error` naming the file and what is wrong
/// (unreadable, malformed, an unknown component or template), in which case nothing is added.
bool addSceneObjects(Runtime& runtime, const std::string& file, std::string& error);

}  // namespace ashblade

namespace ashblade {

/// `--add-in SCENE FILE`: the file's objects join the scene SCENE (a build-list name) each time
/// it is loaded during the run, also when a replay reaches it from the shop, as if the scene
/// had them. Faults found then are logged, naming the file; the run goes on.
class SceneAdditions {
 public:
  void add(std::string scene, std::string file) { entries_.push_back({std::move(scene), std::move(file)}); }
  bool empty() const { return entries_.empty(); }
  /// Adds the files of the scene now running when it was loaded since the last call.
  void frameEnded(Runtime& runtime);

 private:
  struct Entry {
    std::string scene;
    std::string file;
  };
  std::vector<Entry> entries_;
  int seenLoads_ = -1;
};

}  // namespace ashblade
