/*
 * Holds the run-time description of a component class and makes instances from it. Fields and
 * methods are found by a linear search on their names, and registering a name again overwrites the
 * earlier entry in place, so names stay unique and keep their first position. Arguments for named
 * operations are converted here to the kind the operation declares.
 */
#include "platform/reflect/component_type.h"

#include <cmath>

#include "platform/scene/component.h"

namespace ashblade {

std::unique_ptr<Component> ComponentType::create() const {
  if (!factory_) return nullptr;
  auto c = factory_();
  // The tag lets the instance lead back to this description, so the ComponentType must outlive it.
  c->type_ = this;
  return c;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view name) const {
  for (const auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

void ComponentType::addField(FieldInfo f) {
  for (auto& existing : fields_) {
    if (existing.name == f.name) {  // a derived class re-describing a field replaces it
      existing = std::move(f);
      return;
    }
  }
  fields_.push_back(std::move(f));
}

void ComponentType::addMethod(MethodInfo m) {
  for (auto& existing : methods_) {
    if (existing.name == m.name) {
      existing = std::move(m);
      return;
    }
  }
  methods_.push_back(std::move(m));
}

bool convertMethodArg(const MethodArg& in, MethodInfo::Arg kind, MethodArg& out) {
  switch (kind) {
    case MethodInfo::Arg::None:
      // An operation without a parameter accepts any argument and drops it.
      out = std::monostate{};
      return true;
    case MethodInfo::Arg::Int:
      if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
      // Only floats without a fraction pass: 3.0 becomes 3, while 2.5 is refused, not rounded.
      if (auto* f = std::get_if<float>(&in); f && std::floor(*f) == *f) { out = static_cast<int>(*f); return true; }
      return false;
    case MethodInfo::Arg::Float:
      if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
      if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
      return false;
    case MethodInfo::Arg::String:
      if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
      return false;
    case MethodInfo::Arg::Bool:
      if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
      return false;
  }
  // Reached only if kind holds a value outside the enumeration.
  return false;
}

}  // namespace ashblade
