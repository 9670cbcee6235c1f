/*
 * Watches content files while the game runs and takes edits up without a restart. poll limits how
 * often check runs; check compares fresh time stamps from scan with those of the last look and
 * hands the differences to takeUp. Templates and animation controllers are reloaded one by one,
 * and the scene is rebuilt at most once afterwards if a template or the scene's own file changed.
 * The outcome goes to the log and, where there is one, the designer overlay.
 */
#include "app/live_reload.h"

#include <unordered_map>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/debug/designer_overlay.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace fs = std::filesystem;

namespace {
// Each look walks whole folders on disk, which is too much work to repeat every frame.
constexpr auto kLookEvery = std::chrono::milliseconds(250);
const char* const kWatchedFolders[] = {"scenes", "levels", "templates", "animation"};

/// The running scene's file as a path on disk.
fs::path sceneFile(Runtime& runtime) {
  const std::string& file = runtime.scenes().activeScene().file;
  if (file.empty()) return {};
  fs::path p(file);
  return (p.is_absolute() ? p : runtime.def().contentDir / p).lexically_normal();
}

/// `file` relative to the content folder with '/' separators ("templates/hero.json"); empty
/// when it lies outside.
std::string contentRelative(Runtime& runtime, const fs::path& file) {
  // Compares the paths as text only. From /game/content, the file /game/other/a.json becomes
  // ../other/a.json, and the leading .. marks it as outside.
  fs::path rel = file.lexically_relative(runtime.def().contentDir.lexically_normal());
  if (rel.empty() || *rel.begin() == "..") return {};
  return rel.generic_string();
}

std::string folderOf(const std::string& relative) { return relative.substr(0, relative.find('/')); }
}  // namespace

// The first scan happens here, so files already present at the start do not count as changes.
LiveReload::LiveReload(Runtime& runtime) : stamps_(scan(runtime)), nextLook_(std::chrono::steady_clock::now() + kLookEvery) {}

LiveReload::Stamps LiveReload::scan(Runtime& runtime) const {
  Stamps out;
  std::error_code ec;
  const fs::path content = runtime.def().contentDir.lexically_normal();
  for (const char* folder : kWatchedFolders) {
    // Errors go to ec instead of being thrown, so a missing folder just adds nothing. The paths
    // are normalized because check and takeUp compare them with the one from sceneFile.
    for (fs::recursive_directory_iterator it(content / folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      auto stamp = it->last_write_time(ec);
      if (!ec) out[it->path().lexically_normal()] = stamp;
    }
    ec.clear();
  }
  if (fs::path scene = sceneFile(runtime); !scene.empty()) {
    auto stamp = fs::last_write_time(scene, ec);
    if (!ec) out[scene] = stamp;
  }
  return out;
}

void LiveReload::poll(Runtime& runtime) {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextLook_) return;
  // Counted from now, not from the missed deadline, so a long frame is not followed by a burst of
  // looks.
  nextLook_ = now + kLookEvery;
  check(runtime);
}

void LiveReload::check(Runtime& runtime) {
  Stamps now = scan(runtime);
  std::vector<fs::path> changed;
  for (const auto& [file, stamp] : now) {
    auto it = stamps_.find(file);
    // Any difference counts, also an older stamp, as when a backup is restored. A deleted file is
    // not reported, but it drops out of the stamps and so counts as changed when it comes back.
    if (it == stamps_.end() || it->second != stamp) changed.push_back(file);
  }
  // A newly loaded scene outside the content is not a change.
  const fs::path scene = sceneFile(runtime);
  // Such a scene has no old stamp merely because it was not running at the last look. Its stamp is
  // kept from now on, so a later edit is noticed.
  if (!scene.empty() && !stamps_.count(scene) && contentRelative(runtime, scene).empty())
    std::erase(changed, scene);
  // Stored before the reload and whatever its result, so a broken file is reported once and tried
  // again only after its stamp changes.
  stamps_ = std::move(now);
  if (!changed.empty()) takeUp(runtime, changed);
}

void LiveReload::takeUp(Runtime& runtime, const std::vector<fs::path>& changed) {
  const fs::path scene = sceneFile(runtime);
  bool rebuild = false;
  std::vector<std::string> taken, failed;
  for (const fs::path& file : changed) {
    const std::string rel = contentRelative(runtime, file);
    const std::string shown = rel.empty() ? file.string() : rel;
    std::string error;
    // A file outside the content has an empty relative path and so an empty folder, and can match
    // only as the running scene.
    const std::string folder = folderOf(rel);
    if (folder == "templates") {
      if (!runtime.reloadTemplate(rel, error)) {
        failed.push_back(error);
        continue;
      }
      rebuild = true;
      taken.push_back(shown);
    } else if (folder == "animation") {
      if (!reloadController(runtime, rel, error)) {
        failed.push_back(error);
        continue;
      }
      taken.push_back(shown);
    } else if (file == scene) {
      rebuild = true;
      taken.push_back(shown);
    }
  }
  // Done after the loop, so that the new scene is built with every template that was reloaded, and
  // several edits cost one rebuild.
  if (rebuild) {
    std::string error;
    if (!rebuildScene(runtime, error)) {
      failed.push_back(error);
      taken.clear();
    }
  }
  // One failure decides the message, even if other files were taken up, and only the first error
  // is shown.
  if (!failed.empty()) {
    std::string text = "reload failed, the running version stays: " + failed.front();
    report(runtime, text, true);
  } else if (!taken.empty()) {
    std::string text = "reloaded";
    for (const std::string& f : taken) text += " " + f;
    report(runtime, text, false);
  }
}

bool LiveReload::reloadController(Runtime& runtime, const std::string& file, std::string& error) {
  AnimationSystem* animation = runtime.system<AnimationSystem>();
  if (!animation) return true;
  // Read into a library of its own first, so that a bad file leaves the one in use alone.
  ControllerLibrary probe(runtime, animation->hooks());
  if (!probe.get(file)) {
    error = probe.errorOf(file);
    if (error.empty()) error = file + ": cannot be used";
    return false;
  }
  // The shared library is emptied before the animators reload; in the other order they could be
  // handed the controller it still holds.
  animation->controllers().clear();
  runtime.visitAll([&](SceneObject& o) {
    for (const auto& c : o.components())
      if (auto* animator = dynamic_cast<Animator*>(c.get()); animator && animator->controller == file)
        animator->reloadController();
  });
  return true;
}

bool LiveReload::rebuildScene(Runtime& runtime, std::string& error) {
  // Objects kept across loads stay where they are, whatever the scene's start does with them.
  std::unordered_map<const SceneObject*, glm::vec3> kept;
  // The references tell after the load which roots still exist. The raw pointers in kept are
  // looked up only for those, so the address of a destroyed object is not mistaken for a live one.
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* root : runtime.liveRoots()) {
    roots.emplace_back(root);
    kept[root] = root->transform().position();
  }
  // A copy, since the load replaces the active scene while the index and file name are still
  // needed. A negative index means the scene has to be loaded by its file.
  const SceneInfo running = runtime.scenes().activeScene();
  bool loaded = running.buildIndex >= 0 ? runtime.scenes().loadNow(running, error)
                                        : runtime.scenes().loadFileNow(running.file, error);
  if (!loaded) return false;
  for (const Ref<SceneObject>& r : roots)
    if (SceneObject* o = r.get()) o->transform().setPosition(kept[o]);
  return true;
}

void LiveReload::report(Runtime& runtime, const std::string& text, bool failed) {
  if (failed)
    runtime.log().error("live reload: " + text);
  else
    runtime.log().info("live reload: " + text);
  if (auto* overlay = runtime.system<DesignerOverlay>()) overlay->showMessage(text, failed ? 8.0 : 2.0, failed);
}

}  // namespace ashblade
