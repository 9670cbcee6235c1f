#pragma once
// A field context backed by the runtime: templates come from its cache and layers from the
// project's names. Object paths resolve to nothing unless a derived context knows a scope.

#include <string>

#include "platform/reflect/field_context.h"
#include "platform/reflect/field_error.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

class RuntimeFieldContext : public FieldContext {
 public:
  explicit RuntimeFieldContext(Runtime& runtime) : runtime_(runtime) {}

  SceneObject* resolveObject(std::string_view) const override { return nullptr; }
  std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view file) const override {
    std::string error;
    auto asset = runtime_.loadTemplate(std::string(file), error);
    if (!asset) throw FieldError(error);
    return asset;
  }
  std::optional<int> layerByName(std::string_view name) const override { return runtime_.layerByName(name); }

 protected:
  Runtime& runtime_;
};

}  // namespace ashblade
