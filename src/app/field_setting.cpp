/*
 * Parses a --set argument and writes its value into a field of a live object. parse splits the
 * text without looking at any scene, and apply later resolves the parts against the runtime. The
 * value goes through the field's own reader, with PathFieldContext resolving object references
 * inside it. Both steps describe a failure in the error text.
 */
#include "app/field_setting.h"

#include "platform/reflect/component_type.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_field_context.h"

namespace ashblade {

namespace {
// References in a value name objects by path, as in --set itself.
class PathFieldContext : public RuntimeFieldContext {
 public:
  using RuntimeFieldContext::RuntimeFieldContext;
  SceneObject* resolveObject(std::string_view path) const override {
    if (Ref<SceneObject> o = runtime_.findByPath(path)) return o.get();
    return runtime_.findByName(path).get();
  }
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

std::optional<FieldSetting> FieldSetting::parse(const std::string& text, std::string& error) {
  const std::size_t eq = text.find('=');
  const std::string target = text.substr(0, eq);
  const std::size_t lastDot = target.rfind('.');
  // The last two dots of the target split it, so the path may contain dots itself. In
  // Player/Body.Animator.speed they lie at 11 and 20. A last dot at 0 is ruled out first, because
  // lastDot - 1 would then wrap around.
  const std::size_t dot = lastDot == std::string::npos || lastDot == 0 ? std::string::npos : target.rfind('.', lastDot - 1);
  if (eq == std::string::npos || dot == std::string::npos || dot == 0 || lastDot == dot + 1 ||
      lastDot + 1 == target.size()) {
    error = "--set needs PATH.Component.field=VALUE, got " + quoted(text);
    return std::nullopt;
  }
  FieldSetting s;
  s.path = target.substr(0, dot);
  s.component = target.substr(dot + 1, lastDot - dot - 1);
  s.field = target.substr(lastDot + 1);
  const std::string value = text.substr(eq + 1);
  // Parsed with exceptions off, so bad JSON comes back as discarded. Text that is valid JSON, such
  // as 5, becomes a number unless it carries its own quotes.
  s.value = nlohmann::json::parse(value, nullptr, false);
  if (s.value.is_discarded()) s.value = value;
  return s;
}

bool FieldSetting::apply(Runtime& runtime, std::string& error) const {
  const std::string where = "--set " + path + "." + component + "." + field;
  Ref<SceneObject> object = runtime.findByPath(path);
  if (!object) object = runtime.findByName(path);
  if (!object) {
    error = where + ": no object at the path or with the name " + quoted(path) + " in scene " +
            quoted(runtime.scenes().activeScene().name);
    return false;
  }
  // Collects the names passed over for the error at the end. The first component of the wanted
  // type ends the search, so a second one of that type is left alone.
  std::string types;
  for (const auto& c : object->components()) {
    const ComponentType* type = c->type();
    if (!type) continue;
    if (type->name() != component) {
      types += (types.empty() ? "" : ", ") + type->name();
      continue;
    }
    const FieldInfo* info = type->field(field);
    if (!info) {
      std::string names;
      for (const FieldInfo& f : type->fields()) names += (names.empty() ? "" : ", ") + f.name;
      error = where + ": " + component + " has no field " + quoted(field) + " (its fields: " + names + ")";
      return false;
    }
    try {
      PathFieldContext context(runtime);
      info->read(*c, value, context);
    } catch (const std::exception& e) {
      error = where + ": the value " + value.dump() + " does not fit: " + e.what();
      return false;
    }
    return true;
  }
  error = where + ": " + quoted(object->path()) + " has no component " + quoted(component) + " (it has: " + types + ")";
  return false;
}

}  // namespace ashblade
