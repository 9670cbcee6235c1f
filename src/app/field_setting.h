#pragma once
// A field set from the command line, `--set PATH.Component.field=VALUE`: the object by its path
// (or its name), a component type on it, one of that type's fields, and the value in the field's
// scene-format notation (JSON; text that is not JSON is taken as a string, so
// `--set Player/Body.Animator.speed=0.5` and `--set Canvas/Title.Text.text=Hello` both work).
// Applied once the start scene is loaded, before its first frame, as a scene file's own value.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;

struct FieldSetting {
  std::string path;
  std::string component;
  std::string field;
  nlohmann::json value;

  /// Parses "PATH.Component.field=VALUE"; nullopt with `error` set when malformed.
  static std::optional<FieldSetting> parse(const std::string& text, std::string& error);
  /// Sets the field; false with `error` naming what is wrong (no such object, component or field,
  /// or a value the field does not accept).
  bool apply(Runtime& runtime, std::string& error) const;
};

}  // namespace ashblade
