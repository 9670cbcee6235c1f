#pragma once
// All state hook classes that controller files can name, by name. The game adds its own:
//
//   runtime.system<AnimationSystem>()->hooks().add<Die>("Die");
//
// Register hooks before the first controller that names them is loaded (controllers are parsed
// on first use and kept). Registering a name again replaces the class for files parsed later.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/hook_builder.h"

namespace ashblade {

class HookRegistry {
 public:
  /// Registers T under `name`; T::describe(HookBuilder<T>&) lists its fields when it has one.
  template <class T>
  HookType& add(std::string name) {
    static_assert(std::is_base_of_v<StateHook, T>, "a state hook derives from StateHook");
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                  "a state hook needs a default constructor and a copy constructor");
    auto type = std::make_shared<HookType>(
        name, [] { return std::unique_ptr<StateHook>(new T()); },
        [](const StateHook& p) { return std::unique_ptr<StateHook>(new T(static_cast<const T&>(p))); });
    HookBuilder<T> builder(*type);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    HookType& ref = *type;
    types_[std::move(name)] = std::move(type);
    return ref;
  }

  /// The class registered under `name`; nullptr when none.
  std::shared_ptr<const HookType> find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<HookType>, std::less<>> types_;
};

}  // namespace ashblade
