#pragma once
// How a Rigidbody2D moves: Dynamic bodies are moved by gravity, forces and contacts; Kinematic
// bodies only by their velocity and movePosition (contacts do not push them); Static bodies not at
// all. In content the type is written by name: "Dynamic", "Kinematic" or "Static".

#include <string>

#include "platform/reflect/field_codec.h"

namespace ashblade {

enum class BodyType { Dynamic, Kinematic, Static };

const char* toString(BodyType type);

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
