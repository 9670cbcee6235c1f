#pragma once
// A template: an object tree stored in a content file, cloned into the running scene on request
// (pickups, projectiles, effects). Components hold templates in fields of type Template; the
// file's contents (TemplateAsset, template_asset.h) are the engine's.

#include <memory>

#include "platform/core/missing_reference.h"

namespace ashblade {

class TemplateAsset;

/// A field that names a template; empty when the scene sets none.
class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateAsset> asset) : asset_(std::move(asset)) {}
  explicit operator bool() const { return static_cast<bool>(asset_); }
  const TemplateAsset& asset() const {
    if (!asset_) throw MissingReference("missing template");
    return *asset_;
  }
  const std::shared_ptr<const TemplateAsset>& shared() const { return asset_; }

 private:
  std::shared_ptr<const TemplateAsset> asset_;
};

}  // namespace ashblade
