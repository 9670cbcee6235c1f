#include "flow/menu_manager.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

// One copy per run of the application (per Runtime): Level starts at 1, the flags false.
MenuManager::Shared& MenuManager::shared() { return classWide<Shared>(); }

}  // namespace ashblade
