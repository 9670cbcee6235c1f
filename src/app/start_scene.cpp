/*
 * Turns the optional scene choice into a loaded scene. Without a choice it takes build index 0;
 * otherwise the text is tried as a number, then as a scene name, then as a file path, and the
 * first reading that fits is used.
 */
#include "app/start_scene.h"

#include <charconv>
#include <filesystem>

#include "platform/runtime/runtime.h"

namespace ashblade {

bool loadStartScene(Runtime& runtime, const std::optional<std::string>& which, std::string& error) {
  SceneManager& scenes = runtime.scenes();
  if (!which) {
    auto first = scenes.find(0);
    if (!first) {
      const std::filesystem::path project = runtime.def().contentDir / "project.json";
      error = std::filesystem::exists(project) ? "no scenes: the build list of " + project.string() +
                                                     " is empty or could not be read"
                                               : "no project file at " + project.string();
      return false;
    }
    return scenes.loadNow(*first, error);
  }
  const std::string& w = *which;
  int index = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), index);
  // Text counts as an index when it is a number to its last character: "2" is one, while "2nd"
  // stops at the n and goes on as a name. A scene named "7" is therefore not found by that name
  // here.
  if (ec == std::errc() && p == w.data() + w.size()) {
    auto s = scenes.find(index);
    if (!s) {
      error = "no scene with build index " + w + " (the build list has " + std::to_string(scenes.buildList().size()) +
              " scenes)";
      return false;
    }
    return scenes.loadNow(*s, error);
  }
  if (auto s = scenes.find(w)) return scenes.loadNow(*s, error);
  std::error_code fsError;
  // With the error_code a path that cannot be examined counts as no file instead of throwing.
  if (std::filesystem::is_regular_file(w, fsError)) return scenes.loadFileNow(w, error);
  error = "unknown scene '" + w + "': not a scene name of the build list, a build index or a file";
  return false;
}

}  // namespace ashblade
