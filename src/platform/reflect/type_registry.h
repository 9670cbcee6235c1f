#pragma once
// All component classes the scene format can create, by name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/check.h"
#include "platform/reflect/component_type.h"
#include "platform/reflect/type_builder.h"

namespace ashblade {

class TypeRegistry {
 public:
  /// Registers T under `name`; T::describe(TypeBuilder<T>&) adds its fields when it has one.
  /// A name or a class registers once: registering either again is a programmer error (aborts).
  template <class T>
  ComponentType& add(std::string name) {
    ASHBLADE_CHECK(!byName_.contains(name), "component type '" + name + "' is registered twice");
    ASHBLADE_CHECK(!byCpp_.contains(std::type_index(typeid(T))),
                   "a component class is registered again, as '" + name + "'");
    auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)));
    if constexpr (!std::is_abstract_v<T>) type->setFactory([] { return std::unique_ptr<Component>(new T()); });
    TypeBuilder<T> builder(*type);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    ComponentType& ref = *type;
    byCpp_[ref.cppType()] = &ref;
    byName_[name] = std::move(type);
    return ref;
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index cpp) const;
  const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& all() const { return byName_; }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byCpp_;
};

}  // namespace ashblade
