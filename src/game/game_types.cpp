#include "game/game_types.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

// Each subsystem registers its own components and hooks here, one line each.
void registerGameTypes(Runtime& /*runtime*/) {}

}  // namespace ashblade
