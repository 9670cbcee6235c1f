#pragma once
// Scenes by name and build index: the build list comes from the content's project.json. Loads
// requested during a frame take effect after that frame; a background load reports progress up to
// 0.9 while it reads the file, then activates. A scene that cannot be loaded (unknown, unreadable
// or malformed) is reported in the log and the current scene goes on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ashblade {

class Runtime;
class TiledMapCache;
struct SceneDocument;

struct SceneInfo {
  std::string name;
  std::string file;     // content-relative, or an absolute path for scenes outside the build list
  int buildIndex = -1;  // -1 for scenes outside the build list
};

/// Progress of a background scene load.
class AsyncSceneLoad {
 public:
  /// 0 to 0.9 while loading; 0.9 once only activation remains; 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// With false the load stops at 0.9 until set back to true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  /// The file as read on a worker thread (scene_manager.cpp).
  struct Parse;
  SceneInfo scene_;
  std::shared_ptr<Parse> parsed_;
  std::shared_ptr<std::string> error_;
  int frames_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  /// Reads project.json (build list and layer names); false with `error` set on failure.
  bool loadProject(std::string& error);
  const std::vector<SceneInfo>& buildList() const { return buildList_; }
  void setBuildList(std::vector<SceneInfo> list) { buildList_ = std::move(list); }
  const std::vector<std::pair<std::string, int>>& layerNames() const { return layerNames_; }
  std::optional<SceneInfo> find(std::string_view name) const;
  std::optional<SceneInfo> find(int buildIndex) const;

  /// Requests; they take effect after the current frame.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);

  /// Loads at once (start-up, runner, tests). false with `error` set when it cannot.
  bool loadNow(const SceneInfo& scene, std::string& error);
  /// Loads any scene file at once.
  bool loadFileNow(const std::filesystem::path& file, std::string& error);

  const SceneInfo& activeScene() const { return active_; }
  /// Number of scene loads so far (tests use it to see that a load happened).
  int loadCount() const { return loadCount_; }

  /// Carries out pending requests; called by the runtime at the end of each frame.
  void endOfFrame();

 private:
  bool activate(const SceneInfo& scene, const SceneDocument& document, std::string& error);
  std::filesystem::path resolve(const SceneInfo& scene) const;

  Runtime& runtime_;
  std::vector<SceneInfo> buildList_;
  std::vector<std::pair<std::string, int>> layerNames_;
  SceneInfo active_;
  std::optional<SceneInfo> pending_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> background_;
  /// Converted Tiled maps, for the next load of the same level (shared with background loads).
  std::shared_ptr<TiledMapCache> maps_;
  int loadCount_ = 0;
};

}  // namespace ashblade
