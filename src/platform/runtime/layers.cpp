/*
 * Maps layer names to numbers, starting from the built-in table; setting a name again replaces its
 * number.
 */
#include "platform/runtime/layers.h"

namespace ashblade {

namespace {
// Layers every project has; project.json adds its own.
const std::pair<const char*, int> kBuiltInLayers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
}  // namespace

Layers::Layers() {
  for (const auto& [name, layer] : kBuiltInLayers) layers_[name] = layer;
}

std::optional<int> Layers::layerByName(std::string_view name) const {
  auto it = layers_.find(std::string(name));
  if (it == layers_.end()) return std::nullopt;
  return it->second;
}

std::string Layers::layerName(int layer) const {
  // Searches in hash order: when two names share a number, which of them comes back is not fixed.
  for (const auto& [name, l] : layers_)
    if (l == layer) return name;
  return std::to_string(layer);
}

}  // namespace ashblade
