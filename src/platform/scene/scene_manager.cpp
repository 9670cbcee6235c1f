/*
 * Turns scene requests into the running scene. Names and indexes are looked up in the build list,
 * so loadProject or setBuildList must have filled it before a request can succeed. loadScene only
 * notes the request and loadSceneAsync starts a read on another thread; endOfFrame later carries
 * both out, while loadNow and loadFileNow do it at once. These routes meet in readScene, which
 * yields JSON, and activate, which builds the objects and swaps scenes. A failed read or build
 * leaves the active scene in place.
 */
#include "platform/scene/scene_manager.h"

#include <future>

#include "platform/core/content_json.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/content_error.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_document.h"
#include "platform/scene/scene_file.h"
#include "platform/tiled/tiled_map.h"
#include "platform/tiled/tiled_map_cache.h"

namespace ashblade {

using Json = nlohmann::json;

// The result is a null pointer when reading failed. The future is shared, so asking for the result
// does not use it up, and the parsed document is handed over without a copy.
struct AsyncSceneLoad::Parse {
  std::shared_future<std::shared_ptr<const Json>> future;
};

namespace {
// A scene file read and parsed, or a Tiled map converted (kept in `maps` for the next load).
std::shared_ptr<const Json> readScene(TiledMapCache& maps, const std::filesystem::path& path, const std::string& shown,
                                      std::string& error, const std::filesystem::path& contentDir) {
  // Maps go through the cache, which is shared with the background threads; other scene files are
  // parsed anew on each load.
  if (path.extension() == ".tmj") return maps.convert(path, contentDir, error);
  auto doc = readSceneFile(path, shown, error, contentDir);
  return doc ? std::make_shared<const Json>(std::move(*doc)) : nullptr;
}
}  // namespace

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime), maps_(std::make_shared<TiledMapCache>()) {}

SceneManager::~SceneManager() {
  // Reads still listed are waited for before the members go. The valid() test guards the wait,
  // since waiting on an empty future is undefined.
  for (auto& load : background_)
    if (load->parsed_ && load->parsed_->future.valid()) load->parsed_->future.wait();
}

std::optional<Json> readSceneFile(const std::filesystem::path& path, const std::string& shownName, std::string& error,
                                   const std::filesystem::path& contentDir) {
  // This route converts the map afresh, without the cache; readScene takes .tmj files itself
  // before it would get here.
  if (path.extension() == ".tmj") {
    // A level made in the Tiled editor becomes a scene description here.
    auto converted = convertTiledMap(path, contentDir, error);
    if (!converted) return std::nullopt;
    return std::move(converted->scene);
  }
  auto doc = loadContentJson(path, shownName, error);
  if (!doc) return std::nullopt;
  // A document that is not an object, such as a bare list, gets end() here and is refused by the
  // first test below, before the iterator is looked at.
  const auto format = doc->is_object() ? doc->find("format") : doc->end();
  if (!doc->is_object() || format == doc->end() || !format->is_string() || *format != "ashblade-scene") {
    error = shownName + ": not a scene file (expected \"format\": \"ashblade-scene\")";
    return std::nullopt;
  }
  if (doc->contains("name") && !(*doc)["name"].is_string()) {
    error = shownName + ": \"name\" must be a text, got " + describeJson((*doc)["name"]);
    return std::nullopt;
  }
  if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
    error = shownName + ": a scene needs an \"objects\" list";
    return std::nullopt;
  }
  return doc;
}

// Both lists are built aside and moved into the members only at the end, so an error halfway
// leaves the earlier build list and layer names untouched. Either key may be absent, which gives
// an empty list.
bool SceneManager::loadProject(std::string& error) {
  std::filesystem::path path = runtime_.def().contentDir / "project.json";
  auto parsed = loadContentJson(path, path.string(), error);
  if (!parsed) return false;
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    error = path.string() + ": expected an object with \"buildList\" and \"layers\"";
    return false;
  }
  std::vector<SceneInfo> list;
  if (doc.contains("buildList")) {
    const Json& b = doc["buildList"];
    if (!b.is_array()) {
      error = path.string() + ": \"buildList\" must be a list";
      return false;
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (!b[i].is_object() || !b[i].contains("name") || !b[i].contains("file") || !b[i]["name"].is_string() ||
          !b[i]["file"].is_string()) {
        error = path.string() + ": buildList[" + std::to_string(i) + "] needs \"name\" and \"file\"";
        return false;
      }
      // The stored index equals the entry's position in the list; find(int) relies on this when it
      // uses the index as a subscript.
      list.push_back({b[i]["name"].get<std::string>(), b[i]["file"].get<std::string>(), static_cast<int>(i)});
    }
  }
  std::vector<std::pair<std::string, int>> layers;
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) {
      error = path.string() + ": \"layers\" must map names to numbers";
      return false;
    }
    for (const auto& [name, value] : doc["layers"].items()) {
      // The unsigned test turns away -1, 2.5 and "3". The range is checked on 64 bits before
      // narrowing, so 4294967296 is refused instead of wrapping to layer 0.
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 31) {
        error = path.string() + ": layer \"" + name + "\" must be a number from 0 to 31, got " + describeJson(value);
        return false;
      }
      layers.emplace_back(name, static_cast<int>(value.get<std::uint64_t>()));
    }
  }
  buildList_ = std::move(list);
  layerNames_ = std::move(layers);
  return true;
}

std::optional<SceneInfo> SceneManager::find(std::string_view name) const {
  for (const auto& s : buildList_)
    if (s.name == name) return s;
  return std::nullopt;
}

std::optional<SceneInfo> SceneManager::find(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return std::nullopt;
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

// There is one pending slot, so the last valid request in a frame wins. An unknown name is logged
// and leaves an earlier request standing.
void SceneManager::loadScene(std::string_view name) {
  auto s = find(name);
  if (!s) {
    runtime_.log().error("cannot load scene \"" + std::string(name) + "\": no scene of that name in the build list");
    return;
  }
  pending_ = *s;
}

void SceneManager::loadScene(int buildIndex) {
  auto s = find(buildIndex);
  if (!s) {
    runtime_.log().error("cannot load scene with build index " + std::to_string(buildIndex) + ": the build list has " +
                         std::to_string(buildList_.size()) + " scenes");
    return;
  }
  pending_ = *s;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  auto load = std::make_shared<AsyncSceneLoad>();
  auto s = find(buildIndex);
  if (!s) {
    runtime_.log().error("cannot load scene with build index " + std::to_string(buildIndex) + ": the build list has " +
                         std::to_string(buildList_.size()) + " scenes");
    // The caller still gets a handle, already finished, so code that waits for isDone() does not
    // wait forever. It never enters background_, so endOfFrame does not meet its empty parsed_.
    load->done_ = true;
    load->progress_ = 1;
    return load;
  }
  load->scene_ = *s;
  load->error_ = std::make_shared<std::string>();
  std::filesystem::path path = resolve(*s);
  std::string shown = s->file;
  auto error = load->error_;
  std::filesystem::path content = runtime_.def().contentDir;
  load->parsed_ = std::make_shared<AsyncSceneLoad::Parse>(AsyncSceneLoad::Parse{
      std::async(std::launch::async, [maps = maps_, path, shown, error, content] {
        return readScene(*maps, path, shown, *error, content);
      }).share()});
  background_.push_back(load);
  return load;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
  auto s = find(name);
  if (!s) {
    runtime_.log().error("cannot load scene \"" + std::string(name) + "\": no scene of that name in the build list");
    auto load = std::make_shared<AsyncSceneLoad>();
    load->done_ = true;
    load->progress_ = 1;
    return load;
  }
  return loadSceneAsync(s->buildIndex);
}

std::filesystem::path SceneManager::resolve(const SceneInfo& scene) const {
  std::filesystem::path p(scene.file);
  return p.is_absolute() ? p : runtime_.def().contentDir / p;
}

// Builds the new objects before unloading the old ones, so a ContentError returns false with the
// old scene intact. The document only refers to the caller's JSON, which must live until this
// returns.
bool SceneManager::activate(const SceneInfo& scene, const SceneDocument& document, std::string& error) {
  const Json& doc = document.json;
  std::vector<SceneObject*> roots;
  try {
    SceneBuilder builder(runtime_, scene.file);
    roots = builder.buildScene(doc["objects"]);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  // The new scene is complete; only now does the old one go.
  runtime_.world().unloadSceneObjects();
  SceneInfo info = scene;
  // An unnamed scene takes the document's "name", or failing that the file's stem:
  // "levels/cave.json" becomes "cave".
  if (info.name.empty()) info.name = doc.value("name", std::filesystem::path(scene.file).stem().string());
  active_ = info;
  ++loadCount_;
  // Systems receive the document before the new roots are attached, and by then activeScene() and
  // loadCount() already describe the new scene.
  for (auto& system : runtime_.systems()) system->sceneLoaded(document);
  runtime_.world().attachRoots(roots);
  return true;
}

bool SceneManager::loadNow(const SceneInfo& scene, std::string& error) {
  auto doc = readScene(*maps_, resolve(scene), scene.file, error, runtime_.def().contentDir);
  if (!doc) return false;
  return activate(scene, SceneDocument{*doc}, error);
}

bool SceneManager::loadFileNow(const std::filesystem::path& file, std::string& error) {
  SceneInfo info;
  info.file = file.string();
  auto doc = readScene(*maps_, file, file.string(), error, runtime_.def().contentDir);
  if (!doc) return false;
  info.name = doc->value("name", file.stem().string());
  // A file that is also in the build list takes that entry's name and index. Paths are compared by
  // the file they reach, so different spellings match; the error code keeps a missing listed file
  // from throwing.
  for (const auto& s : buildList_) {
    std::error_code ec;
    if (std::filesystem::equivalent(resolve(s), file, ec)) info = s;
  }
  return activate(info, SceneDocument{*doc}, error);
}

// Carries out at most one activation per call. A direct request goes first and cancels the
// background loads, even if it then fails to load.
void SceneManager::endOfFrame() {
  if (pending_) {
    SceneInfo scene = *pending_;
    // The slot is emptied before loading, so a request made by a system during the load is kept
    // for the next frame.
    pending_.reset();
    // A scene loaded directly replaces any background load still under way.
    for (auto& load : background_) {
      load->done_ = true;
      load->progress_ = 1;
    }
    background_.clear();
    std::string error;
    if (!loadNow(scene, error)) runtime_.log().error("scene load failed: " + error);
    return;
  }
  for (std::size_t i = 0; i < background_.size(); ++i) {
    auto load = background_[i];
    // At least one frame, which also avoids dividing by zero. With backgroundLoadFrames at 4,
    // progress goes 0.225, 0.45, 0.675, 0.9 and then holds, as the frame count is capped.
    int needed = std::max(1, runtime_.def().backgroundLoadFrames);
    load->frames_ = std::min(load->frames_ + 1, needed);
    load->progress_ = 0.9f * static_cast<float>(load->frames_) / static_cast<float>(needed);
    // A load held back by its flag is passed over, so later ones in the list still advance and may
    // activate first.
    if (load->frames_ < needed || !load->allowSceneActivation) continue;
    // Waiting here (rather than polling the thread) keeps the frame of activation deterministic.
    auto doc = load->parsed_->future.get();
    load->done_ = true;
    load->progress_ = 1;
    // The local shared pointer keeps the load alive after it leaves the list. Erasing inside the
    // loop is fine because the function returns before using the index again. After a failure the
    // other loads carry on.
    background_.erase(background_.begin() + static_cast<std::ptrdiff_t>(i));
    std::string error;
    if (!doc) {
      runtime_.log().error("scene load failed: " + *load->error_);
    } else if (!activate(load->scene_, SceneDocument{*doc}, error)) {
      runtime_.log().error("scene load failed: " + error);
    } else {
      // Other background loads belonged to the scene that just went away.
      for (auto& other : background_) {
        other->done_ = true;
        other->progress_ = 1;
      }
      background_.clear();
    }
    return;
  }
}

}  // namespace ashblade
