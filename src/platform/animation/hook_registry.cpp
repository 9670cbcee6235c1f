/*
 * Looks up registered hook classes by name and lists those names, which come out sorted because
 * the map is ordered.
 */
#include "platform/animation/hook_registry.h"

namespace ashblade {

std::shared_ptr<const HookType> HookRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> HookRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, type] : types_) out.push_back(name);
  return out;
}

}  // namespace ashblade
