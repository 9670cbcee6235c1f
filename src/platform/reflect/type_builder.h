/*
 * Turns member pointers into type-erased closures: field, property and method each wrap theirs in
 * lambdas that take a Component, and store those by name in the ComponentType being filled. Field
 * and property values go through FieldCodec, while operation arguments arrive in a MethodArg. Each
 * of these calls returns the builder, so calls chain and base-class entries can be added through
 * the same builder.
 */
#pragma once
// Describes a component class to the scene format:
//
//   void PlayerControl::describe(TypeBuilder<PlayerControl>& t) {
//     Characters::describeFields(t);          // base-class fields
//     t.field("direction", &PlayerControl::direction)
//      .method("BtnMove", &PlayerControl::BtnMove)
//      .method("BtnJump", &PlayerControl::BtnJump);
//   }

#include <string>
#include <type_traits>

#include "platform/reflect/component_type.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  /// A field stored in a data member of T or of one of its bases.
  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
    F T::*m = static_cast<F T::*>(member);
    // The casts to T inside these lambdas are unchecked: the component passed in must really be a
    // T, or the access is undefined behaviour.
    type_.addField(FieldInfo{
        std::move(name),
        [m](Component& c, const Json& j, const FieldContext& ctx) { static_cast<T&>(c).*m = FieldCodec<F>::read(j, ctx); },
        [m](const Component& c, const FieldContext& ctx) { return FieldCodec<F>::write(static_cast<const T&>(c).*m, ctx); }});
    return *this;
  }

  /// A field read and written through accessors (for values whose setter has effects).
  template <class F>
  TypeBuilder& property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
    using V = std::remove_cvref_t<F>;
    // V drops const and reference, so accessors using const std::string& still pick the
    // std::string codec. Getter and setter must agree on F exactly, or deduction fails.
    type_.addField(FieldInfo{
        std::move(name),
        [setter](Component& c, const Json& j, const FieldContext& ctx) { (static_cast<T&>(c).*setter)(FieldCodec<V>::read(j, ctx)); },
        [getter](const Component& c, const FieldContext& ctx) { return FieldCodec<V>::write((static_cast<const T&>(c).*getter)(), ctx); }});
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    type_.addMethod(MethodInfo{std::move(name), MethodInfo::Arg::None,
                               [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  TypeBuilder& method(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using V = std::remove_cvref_t<A>;
    MethodInfo::Arg kind;
    // The final static_assert depends on V, so it fires only when an unsupported argument type is
    // instantiated.
    if constexpr (std::is_same_v<V, int>) kind = MethodInfo::Arg::Int;
    else if constexpr (std::is_same_v<V, float>) kind = MethodInfo::Arg::Float;
    else if constexpr (std::is_same_v<V, std::string>) kind = MethodInfo::Arg::String;
    else if constexpr (std::is_same_v<V, bool>) kind = MethodInfo::Arg::Bool;
    else static_assert(sizeof(V) == 0, "operations take no argument or one int, float, string or bool");
    // std::get needs the exact alternative: int 3 given to a float operation throws
    // std::bad_variant_access rather than converting.
    type_.addMethod(MethodInfo{std::move(name), kind, [fn](Component& c, const MethodArg& a) {
                                 (static_cast<T&>(c).*fn)(std::get<V>(a));
                               }});
    return *this;
  }

  ComponentType& type() { return type_; }

 private:
  // Not owned; the ComponentType must outlive the builder.
  ComponentType& type_;
};

}  // namespace ashblade
