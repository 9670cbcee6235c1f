#pragma once
// A template: an object tree stored in a content file, cloned into the running scene on request
// (pickups, projectiles, effects). Components hold templates in fields of type Template.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/missing_reference.h"

namespace ashblade {

class TemplateAsset {
 public:
  TemplateAsset(std::string file, nlohmann::json root) : file_(std::move(file)), root_(std::move(root)) {}
  /// Content-relative file name, e.g. "templates/coin.json".
  const std::string& file() const { return file_; }
  /// The object description of the template's root.
  const nlohmann::json& root() const { return root_; }

 private:
  std::string file_;
  nlohmann::json root_;
};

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
