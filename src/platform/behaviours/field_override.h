#pragma once
// Sets one field of a component on another object while its own scene runs, and puts the old
// value back when it goes. For objects kept across scene loads, such as the hero, whose fields a
// level wants different (a windy level). The target is looked up by name when the scene starts;
// the value is written in the field's own scene-format notation.
//
//   { "type": "FieldOverride", "fields": { "target": "Player", "component": "PlayerControl",
//                                           "field": "isWind", "value": true } }

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

/// A field value kept as JSON, read and written by the target field's own codec.
struct RawJson {
  nlohmann::json value;
};

template <>
struct FieldCodec<RawJson> {
  static RawJson read(const Json& j, const FieldContext&) { return {j}; }
  static Json write(const RawJson& v, const FieldContext&) { return v.value; }
};

class FieldOverride : public Component {
 public:
  /// Name of the object (the first active one of that name).
  std::string target;
  /// Registered component type on it.
  std::string component;
  std::string field;
  RawJson value;

  void onStart() override;
  void onDestroy() override;

  static void describe(TypeBuilder<FieldOverride>& t);

 private:
  Ref<Component> applied_;
  nlohmann::json previous_;
};

}  // namespace ashblade
