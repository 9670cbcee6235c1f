#pragma once
// A component class as the scene format knows it: its name, how to create it, its fields (read
// from and written to content by their authored names) and its named operations (called by UI
// bindings and animation events).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/method_arg.h"

namespace ashblade {

class Component;
class FieldContext;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, const FieldContext&)> read;  // throws FieldError
  std::function<nlohmann::json(const Component&, const FieldContext&)> write;
};

struct MethodInfo {
  enum class Arg { None, Int, Float, String, Bool };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(Component&, const MethodArg&)> call;
};

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index cppType) : name_(std::move(name)), cppType_(cppType) {}

  const std::string& name() const { return name_; }
  std::type_index cppType() const { return cppType_; }
  bool creatable() const { return static_cast<bool>(factory_); }
  /// A new component of this type, tagged with this type; nullptr for abstract types.
  std::unique_ptr<Component> create() const;

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* field(std::string_view name) const;
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const MethodInfo* method(std::string_view name) const;

  // Used by TypeBuilder.
  void setFactory(std::function<std::unique_ptr<Component>()> f) { factory_ = std::move(f); }
  void addField(FieldInfo f);
  void addMethod(MethodInfo m);

 private:
  std::string name_;
  std::type_index cppType_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

/// Converts a method argument to the kind the operation takes; false when impossible.
bool convertMethodArg(const MethodArg& in, MethodInfo::Arg kind, MethodArg& out);

}  // namespace ashblade
