/*
 * Assembles one snapshot of the run. Objects are visited and filtered first, each kept one
 * becoming an objectRecord, then the settings entries are copied and the clock, scene and
 * class-wide values are added. The same registry supplies both the class-wide values and the
 * per-component details.
 */
#include "platform/debug/state_record.h"

#include "platform/debug/dump_registry.h"
#include "platform/debug/object_record.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

bool DumpFilter::keeps(const SceneObject& object) const {
  if (paths.empty()) return true;
  const std::string path = object.path();
  for (const std::string& p : paths) {
    if (p == object.name() || p == path) return true;
    // The character after the prefix must be a slash, so "Player" keeps "Player/Sword" but not
    // "PlayerShadow". The size test guarantees that this character exists.
    if (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/') return true;
  }
  return false;
}

nlohmann::json stateRecord(Runtime& runtime, const DumpFilter& filter) {
  using Json = nlohmann::json;
  const DumpRegistry& registry = runtime.classWide<DumpRegistry>();
  Json objects = Json::array();
  // The visit covers inactive objects too; their "active" flags in the record tell them apart.
  runtime.visitAll([&](SceneObject& o) {
    if (filter.keeps(o)) objects.push_back(objectRecord(o, &registry));
  });
  Json store = Json::object();
  for (const auto& [key, value] : runtime.store().entries()) store[key] = value;
  const SceneInfo& scene = runtime.scenes().activeScene();
  const Time& time = runtime.time();
  return Json{{"frame", time.frameCount()},
              {"time", time.time()},
              {"unscaledTime", time.unscaledTime()},
              {"timeScale", time.timeScale()},
              {"scene",
               {{"name", scene.name},
                {"buildIndex", scene.buildIndex},
                {"file", scene.file},
                {"loads", runtime.scenes().loadCount()}}},
              {"classWide", registry.classWide(runtime)},
              {"settings", store},
              {"objects", objects}};
}

}  // namespace ashblade
