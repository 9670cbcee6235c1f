/*
 * Finds component types by name or C++ class, giving null when unregistered; the name map owns
 * what both lookups return.
 */
#include "platform/reflect/type_registry.h"

namespace ashblade {

const ComponentType* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index cpp) const {
  auto it = byCpp_.find(cpp);
  return it == byCpp_.end() ? nullptr : it->second;
}

}  // namespace ashblade
