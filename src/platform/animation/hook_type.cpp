/*
 * Finds a hook field by linear search; of duplicate names, the first added wins.
 */
#include "platform/animation/hook_type.h"

namespace ashblade {

const HookFieldInfo* HookType::field(std::string_view name) const {
  for (const HookFieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace ashblade
