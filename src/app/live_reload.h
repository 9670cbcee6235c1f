#pragma once
// Live reload for a designer playing in a window: a level map, scene, template or animation
// controller saved while the game runs is taken up in place, between two frames.
//
// Watched: every file under the content's scenes/, levels/, templates/ and animation/ folders,
// and the running scene's file when it lies outside the content. At most every quarter second
// (real time) the files' modification times are compared with the last look:
// - a template is read again (later clones use it) and the running scene is rebuilt;
// - a controller is read again and every Animator playing it takes it up;
// - the running scene's own file (or map) rebuilds the running scene.
// Objects kept across loads (the hero) stay, at the place they were. A file that cannot be used
// is reported on screen (the designer overlay's message line) and in the log, and what was
// running stays as it was.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ashblade {

class Runtime;

class LiveReload {
 public:
  explicit LiveReload(Runtime& runtime);

  /// Looks for saved files when a quarter second has passed since the last look, and takes up
  /// what changed. Call between frames.
  void poll(Runtime& runtime);
  /// Looks now.
  void check(Runtime& runtime);

 private:
  using Stamps = std::map<std::filesystem::path, std::filesystem::file_time_type>;
  Stamps scan(Runtime& runtime) const;
  void takeUp(Runtime& runtime, const std::vector<std::filesystem::path>& changed);
  bool reloadController(Runtime& runtime, const std::string& file, std::string& error);
  bool rebuildScene(Runtime& runtime, std::string& error);
  void report(Runtime& runtime, const std::string& text, bool failed);

  Stamps stamps_;
  std::chrono::steady_clock::time_point nextLook_;
};

}  // namespace ashblade
