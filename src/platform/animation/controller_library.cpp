#include "platform/animation/controller_library.h"

#include <nlohmann/json.hpp>

#include "platform/core/content_json.h"

#include "platform/animation/controller_parser.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_field_context.h"
#include "platform/scene/content_error.h"

namespace ashblade {

std::shared_ptr<const AnimatorController> ControllerLibrary::get(const std::string& file) {
  auto it = entries_.find(file);
  if (it == entries_.end()) {
    it = entries_.emplace(file, load(file)).first;
    if (!it->second.error.empty()) runtime_.log().error(it->second.error);
  }
  return it->second.controller;
}

std::string ControllerLibrary::errorOf(const std::string& file) const {
  auto it = entries_.find(file);
  return it == entries_.end() ? std::string() : it->second.error;
}

void ControllerLibrary::clear() { entries_.clear(); }

ControllerLibrary::Entry ControllerLibrary::load(const std::string& file) const {
  Entry entry;
  if (file.empty()) {
    entry.error = "animation controller: no file given";
    return entry;
  }
  auto doc = loadContentJson(runtime_.contentPath(file), file, entry.error);
  if (!doc) return entry;
  try {
    // Hook fields live in a file shared by many objects, so object paths mean nothing there;
    // templates and layers resolve as in scenes.
    entry.controller = parseController(*doc, file, hooks_, RuntimeFieldContext(runtime_));
  } catch (const ContentError& e) {
    entry.error = e.what();
  } catch (const std::exception& e) {  // e.g. a hook class failing while it is being set up
    entry.error = file + ": " + e.what();
  }
  return entry;
}

}  // namespace ashblade
