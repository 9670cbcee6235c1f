#pragma once
// Scene-file form of a ColliderField: that of its value.

#include "platform/physics/collider_field.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <class T>
struct FieldCodec<ColliderField<T>> {
  static T read(const Json& j, const FieldContext& ctx) { return FieldCodec<T>::read(j, ctx); }
  static Json write(const ColliderField<T>& v, const FieldContext& ctx) { return FieldCodec<T>::write(v.get(), ctx); }
};

}  // namespace ashblade
