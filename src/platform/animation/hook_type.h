#pragma once
// A state hook class as controller files know it: its name, how to make and copy instances, and
// its fields by authored name. Filled in by the class's describe function (hook_builder.h):
//
//   static void describe(HookBuilder<Die>& h) { h.field("DestroyObjct", &Die::DestroyObjct); }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/state_hook.h"

namespace ashblade {

class FieldContext;

struct HookFieldInfo {
  std::string name;
  /// Sets the field from content; throws FieldError.
  std::function<void(StateHook&, const nlohmann::json&, const FieldContext&)> read;
};

class HookType {
 public:
  using Factory = std::function<std::unique_ptr<StateHook>()>;
  using Cloner = std::function<std::unique_ptr<StateHook>(const StateHook&)>;

  HookType(std::string name, Factory create, Cloner clone)
      : name_(std::move(name)), create_(std::move(create)), clone_(std::move(clone)) {}

  const std::string& name() const { return name_; }
  /// A new instance with the class's own defaults.
  std::unique_ptr<StateHook> create() const { return create_(); }
  /// A copy of `prototype`, which must be an instance of this type.
  std::unique_ptr<StateHook> clone(const StateHook& prototype) const { return clone_(prototype); }

  const std::vector<HookFieldInfo>& fields() const { return fields_; }
  const HookFieldInfo* field(std::string_view name) const;
  void addField(HookFieldInfo info) { fields_.push_back(std::move(info)); }

 private:
  std::string name_;
  Factory create_;
  Cloner clone_;
  std::vector<HookFieldInfo> fields_;
};

}  // namespace ashblade
