#pragma once
// A template: an object tree stored in a content file, cloned into the running scene on request
// (pickups, projectiles, effects). Components hold templates in fields of type Template
// (template.h); this is what a Template stands for: the file's object description.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/template.h"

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

}  // namespace ashblade
