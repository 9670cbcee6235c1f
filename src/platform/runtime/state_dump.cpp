#include "platform/runtime/state_dump.h"

#include "platform/reflect/component_type.h"
#include "platform/reflect/field_context.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

namespace {
class DumpContext : public FieldContext {
 public:
  SceneObject* resolveObject(std::string_view) const override { return nullptr; }
  std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view) const override { return nullptr; }
  std::optional<int> layerByName(std::string_view) const override { return std::nullopt; }
};
}  // namespace

nlohmann::json dumpState(Runtime& runtime) {
  using Json = nlohmann::json;
  DumpContext ctx;
  Json objects = Json::array();
  runtime.visitAll([&](SceneObject& o) {
    glm::vec3 p = o.transform().position();
    Json components = Json::array();
    for (const auto& c : o.components()) {
      Json fields = Json::object();
      if (const ComponentType* type = c->type()) {
        for (const FieldInfo& f : type->fields()) {
          try {
            fields[f.name] = f.write(*c, ctx);
          } catch (const std::exception& e) {
            fields[f.name] = std::string("<") + e.what() + ">";
          }
        }
      }
      components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    objects.push_back({{"name", o.name()},
                       {"path", o.path()},
                       {"tag", o.tag()},
                       {"layer", o.layer()},
                       {"active", o.activeInHierarchy()},
                       {"activeSelf", o.activeSelf()},
                       {"position", {p.x, p.y, p.z}},
                       {"components", components}});
  });
  Json store = Json::object();
  for (const auto& [key, value] : runtime.store().entries()) store[key] = value;
  const SceneInfo& scene = runtime.scenes().activeScene();
  return Json{{"content", runtime.def().contentDir.string()},
              {"frame", runtime.time().frameCount()},
              {"time", runtime.time().time()},
              {"timeScale", runtime.time().timeScale()},
              {"scene", {{"name", scene.name}, {"buildIndex", scene.buildIndex}, {"file", scene.file}}},
              {"objects", objects},
              {"settings", store}};
}

}  // namespace ashblade
