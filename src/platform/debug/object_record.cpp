/*
 * Builds the JSON for one object by reading its transform and then each component in turn.
 * componentRecord writes the reflected fields first, adds extras for animators and audio sources,
 * and lets the registry append the game's details last. A field that throws becomes an error
 * string, so one bad value does not lose the whole object.
 */
#include "platform/debug/object_record.h"

#include <exception>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/debug/dump_registry.h"
#include "platform/reflect/component_type.h"
#include "platform/reflect/field_context.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

namespace {
using Json = nlohmann::json;

// Fields are written as the scene format would, but references are not resolved back to names.
class DumpContext : public FieldContext {
 public:
  // These lookups exist because the FieldContext interface asks for them; here each answers "not
  // found".
  SceneObject* resolveObject(std::string_view) const override { return nullptr; }
  std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view) const override { return nullptr; }
  std::optional<int> layerByName(std::string_view) const override { return std::nullopt; }
};

Json vec3(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json rotation(const glm::quat& q) {
  // The z angle is for reading; the quaternion keeps the full rotation, including any tilt about x
  // or y.
  return Json{{"z", toEulerDegrees(q).z}, {"quaternion", Json::array({q.x, q.y, q.z, q.w})}};
}

Json animatorRecord(const Animator& animator) {
  Json params = Json::object();
  // An animator without controller data gets an empty parameter object. Otherwise each parameter
  // is read through getBool.
  if (const AnimatorController* data = animator.controllerData())
    for (const AnimationParameter& p : data->parameters) params[p.name] = animator.getBool(p.name);
  AnimatorStateInfo state = animator.currentState();
  return Json{{"state", state.name}, {"tag", state.tag}, {"normalizedTime", state.normalizedTime}, {"parameters", params}};
}

Json componentRecord(const Component& c, const DumpRegistry* details) {
  // One context serves all calls, as it holds no state.
  static const DumpContext ctx;
  Json fields = Json::object();
  // A component without a reflected type still gets a record, with "fields" left as an empty
  // object.
  if (const ComponentType* type = c.type()) {
    for (const FieldInfo& f : type->fields()) {
      try {
        fields[f.name] = f.write(c, ctx);
      } catch (const std::exception& e) {
        fields[f.name] = std::string("<") + e.what() + ">";
      }
    }
  }
  Json out{{"type", c.typeName()}, {"enabled", c.enabled()}, {"fields", fields}};
  // The casts test the real class at run time, so these keys appear only on components that are,
  // or derive from, the class in question.
  if (const auto* animator = dynamic_cast<const Animator*>(&c)) out["animator"] = animatorRecord(*animator);
  if (const auto* source = dynamic_cast<const AudioSource*>(&c)) out["playing"] = source->isPlaying();
  // Details land beside "fields", not inside it. Being written last, a detail registered under a
  // key such as "enabled" or "playing" would replace the value already there.
  if (details) details->addDetails(c, out);
  return out;
}
}  // namespace

// Passing null for the registry leaves out the game's details and changes nothing else.
Json objectRecord(SceneObject& o, const DumpRegistry* details) {
  const Transform& t = o.transform();
  Json components = Json::array();
  for (const auto& c : o.components()) components.push_back(componentRecord(*c, details));
  // The JSON library keeps object keys sorted, so the order written here is not the order in the
  // output.
  return Json{{"name", o.name()},
              {"path", o.path()},
              {"tag", o.tag()},
              {"layer", o.layer()},
              {"active", o.activeInHierarchy()},
              {"activeSelf", o.activeSelf()},
              {"position", vec3(t.position())},
              {"localPosition", vec3(t.localPosition())},
              {"rotation", rotation(t.rotation())},
              {"localRotation", rotation(t.localRotation())},
              {"scale", vec3(t.localScale())},
              {"lossyScale", vec3(t.lossyScale())},
              {"components", components}};
}

}  // namespace ashblade
