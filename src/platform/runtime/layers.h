#pragma once
// The layer names of a project: the built-in ones and those project.json adds.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ashblade {

class Layers {
 public:
  /// With the layers every project has.
  Layers();
  void set(const std::string& name, int layer) { layers_[name] = layer; }
  std::optional<int> layerByName(std::string_view name) const;
  /// The layer's name, or its number as text when it has none.
  std::string layerName(int layer) const;

 private:
  std::unordered_map<std::string, int> layers_;
};

}  // namespace ashblade
