#pragma once
// What a field reader may ask while content is being applied: objects by path, templates by file
// and layers by name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ashblade {

class SceneObject;
class TemplateAsset;
class Runtime;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// The object at `path` ("Hero/Body"); nullptr when there is none. Paths are relative to the
  /// template root inside a template, and start at a root object of the scene inside a scene.
  virtual SceneObject* resolveObject(std::string_view path) const = 0;
  /// Loads (or reuses) a template file given relative to the content folder; throws FieldError.
  virtual std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view file) const = 0;
  virtual std::optional<int> layerByName(std::string_view name) const = 0;
  /// Path of `object` as content names it, for writing references back out.
  virtual std::string pathOf(const SceneObject& object) const;
};

}  // namespace ashblade
