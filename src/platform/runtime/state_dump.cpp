/*
 * Gathers a snapshot of the runtime into one JSON value: object records, settings, scene and clock
 * values are read one after another and joined in the returned object. One class-wide registry
 * feeds both the object records and the class-wide section.
 */
#include "platform/runtime/state_dump.h"

#include "platform/debug/dump_registry.h"
#include "platform/debug/object_record.h"
#include "platform/reflect/component_type.h"
#include "platform/reflect/field_context.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

nlohmann::json dumpState(Runtime& runtime) {
  using Json = nlohmann::json;
  const DumpRegistry& registry = runtime.classWide<DumpRegistry>();
  // Starting from an explicit array, and below from an explicit object, keeps the output [] or {}
  // when there is nothing to add; a default value would be null.
  Json objects = Json::array();
  runtime.visitAll([&](SceneObject& o) { objects.push_back(objectRecord(o, &registry)); });
  Json store = Json::object();
  for (const auto& [key, value] : runtime.store().entries()) store[key] = value;
  const SceneInfo& scene = runtime.scenes().activeScene();
  return Json{{"content", runtime.def().contentDir.string()},
              {"frame", runtime.time().frameCount()},
              {"time", runtime.time().time()},
              {"timeScale", runtime.time().timeScale()},
              {"scene", {{"name", scene.name}, {"buildIndex", scene.buildIndex}, {"file", scene.file}}},
              {"classWide", registry.classWide(runtime)},
              {"objects", objects},
              {"settings", store}};
}

}  // namespace ashblade
