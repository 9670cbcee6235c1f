#pragma once
// How a BodyType is read from and written to content: by name.

#include "platform/physics/body_type.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <>
struct FieldCodec<BodyType> {
  static BodyType read(const Json& j, const FieldContext&) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      if (s == "Dynamic") return BodyType::Dynamic;
      if (s == "Kinematic") return BodyType::Kinematic;
      if (s == "Static") return BodyType::Static;
    }
    throw FieldError("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + detail::describe(j));
  }
  static Json write(BodyType t, const FieldContext&) { return toString(t); }
};

}  // namespace ashblade
