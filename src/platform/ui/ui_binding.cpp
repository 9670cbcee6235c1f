/*
 * Turns a binding in content into a call on a component. Reading checks the JSON, resolves the
 * target and tests the operation and a given argument at once, so a bad binding raises FieldError
 * at load; writing produces the keys that reading takes. Invoking looks the operation up again by
 * name on the target's components and calls it through the Runtime. Both paths share the component
 * filter and convertMethodArg, so an argument is judged alike in each.
 */
#include "platform/ui/ui_binding.h"

#include "platform/reflect/component_type.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_binding_codec.h"

namespace ashblade {

namespace {

const char* argKindName(MethodInfo::Arg kind) {
  switch (kind) {
    case MethodInfo::Arg::None: return "no argument";
    case MethodInfo::Arg::Int: return "a whole number";
    case MethodInfo::Arg::Float: return "a number";
    case MethodInfo::Arg::String: return "a text";
    case MethodInfo::Arg::Bool: return "true or false";
  }
  return "?";
}

// An integer also counts as a number, so it is tested first: 3 is read as an int, 2.5 as a float.
MethodArg readArg(const Json& j, const FieldContext& c) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return FieldCodec<int>::read(j, c);
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  throw FieldError("\"arg\" must be a number, a text or true/false, got " + detail::describe(j));
}

Json writeArg(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  return nullptr;
}

// An empty filter accepts every component, even one without a type; otherwise the type name must
// be equal.
bool matches(const Component& c, const std::string& typeFilter) {
  return typeFilter.empty() || (c.type() && c.type()->name() == typeFilter);
}

}  // namespace

UiBinding FieldCodec<UiBinding>::read(const Json& j, const FieldContext& c) {
  if (!j.is_object()) throw FieldError("expected {\"target\", \"method\"[, \"component\", \"arg\"]}, got " + detail::describe(j));
  // A "comment" key is accepted but not kept, so write does not give it back.
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg" && key != "comment")
      throw FieldError("unknown key \"" + key + "\"");
  if (!j.contains("target") || !j["target"].is_string()) throw FieldError("\"target\" must be an object path");
  if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
    throw FieldError("\"method\" must name an operation");
  if (j.contains("component") && !j["component"].is_string()) throw FieldError("\"component\" must be a type name");

  UiBinding b;
  b.targetPath = j["target"].get<std::string>();
  b.method = j["method"].get<std::string>();
  if (j.contains("component")) b.component = j["component"].get<std::string>();
  if (j.contains("arg")) b.arg = readArg(j["arg"], c);

  SceneObject* target = c.resolveObject(b.targetPath);
  if (!target) throw FieldError("target: no object at path \"" + b.targetPath + "\"");
  b.target = Ref<SceneObject>(target);

  // The operation must exist on the target now (its components are all attached by the time
  // fields are read), and a given argument must fit it.
  bool anyComponent = false;
  const MethodInfo* found = nullptr;
  for (const auto& comp : target->components()) {
    if (!matches(*comp, b.component)) continue;
    anyComponent = true;
    if (const MethodInfo* m = comp->type() ? comp->type()->method(b.method) : nullptr) found = m;
  }
  // With no filter named, a target without components falls through to the missing-operation error
  // below.
  if (!anyComponent && !b.component.empty()) throw FieldError("target \"" + b.targetPath + "\" has no " + b.component + " component");
  if (!found)
    throw FieldError("target \"" + b.targetPath + "\" has no operation \"" + b.method + "\"" +
                     (b.component.empty() ? "" : " on " + b.component));
  // Only tests the fit; b.arg keeps the type it was read with, and conversion is done again at
  // each call. Without an arg there is nothing to test until an event supplies its value.
  MethodArg converted;
  if (!std::holds_alternative<std::monostate>(b.arg) && !convertMethodArg(b.arg, found->arg, converted))
    throw FieldError("\"arg\" " + detail::describe(j["arg"]) + " does not fit operation \"" + b.method + "\", which takes " +
                     argKindName(found->arg));
  return b;
}

Json FieldCodec<UiBinding>::write(const UiBinding& b, const FieldContext& c) {
  Json out = Json::object();
  SceneObject* target = b.target.get();
  // A live target gives its present path; the stored one serves when the reference yields no
  // object.
  out["target"] = target ? c.pathOf(*target) : b.targetPath;
  if (!b.component.empty()) out["component"] = b.component;
  out["method"] = b.method;
  if (!std::holds_alternative<std::monostate>(b.arg)) out["arg"] = writeArg(b.arg);
  return out;
}

void invokeBinding(Runtime& rt, const UiBinding& b, const MethodArg& value) {
  SceneObject* target = b.target.get();
  // The path is searched again when the reference yields nothing; the object found is not stored,
  // as the binding is const.
  if (!target && !b.targetPath.empty()) target = rt.findByPath(b.targetPath).get();
  const std::string what = "UI binding " + b.method + " on \"" + b.targetPath + "\"";
  if (!target) {
    // Usual while a scene unloads (a held button lets go of a player already gone).
    rt.log().warning(what + ": the target object no longer exists");
    return;
  }
  bool any = false;
  Handle h = target->handle();
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    if (rt.registry().resolve(h) != target) break;  // destroyed by an earlier call
    Component* comp = target->components()[i].get();
    if (!matches(*comp, b.component)) continue;
    const MethodInfo* m = comp->type() ? comp->type()->method(b.method) : nullptr;
    if (!m) continue;
    any = true;
    // A fixed arg wins over the event's value: a slider sending 0.7 to a binding with arg 2 passes
    // 2.
    const MethodArg& given = std::holds_alternative<std::monostate>(b.arg) ? value : b.arg;
    MethodArg converted;
    if (!convertMethodArg(given, m->arg, converted)) {
      rt.log().error(what + ": the operation takes " + argKindName(m->arg) + " and was given " +
                     (std::holds_alternative<std::monostate>(given) ? std::string("none") : writeArg(given).dump()));
      // Other matching components still get their turn, and `any` is already set, so the error
      // after the loop is not logged as well.
      continue;
    }
    rt.invoke(*comp, b.method.c_str(), [&] { m->call(*comp, converted); });
  }
  if (!any) rt.log().error(what + ": no component there has that operation");
}

// Taken by value, so an operation that changes the widget's own list does not disturb this loop.
void invokeBindings(Runtime& rt, std::vector<UiBinding> bindings, const MethodArg& value) {
  for (const UiBinding& b : bindings) invokeBinding(rt, b, value);
}

}  // namespace ashblade
