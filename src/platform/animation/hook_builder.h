#pragma once
// Fills in a HookType from a state hook class's describe function:
//
//   void Die::describe(HookBuilder<Die>& h) { h.field("DestroyObjct", &Die::DestroyObjct); }

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/animation/hook_type.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <class T>
class HookBuilder {
 public:
  explicit HookBuilder(HookType& type) : type_(type) {}

  /// A field stored in a data member of T or of one of its bases; any type with a FieldCodec.
  template <class F, class C>
  HookBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    F T::*m = static_cast<F T::*>(member);
    type_.addField(HookFieldInfo{std::move(name), [m](StateHook& h, const nlohmann::json& j, const FieldContext& ctx) {
                                   static_cast<T&>(h).*m = FieldCodec<F>::read(j, ctx);
                                 }});
    return *this;
  }

  HookType& type() { return type_; }

 private:
  HookType& type_;
};

}  // namespace ashblade
