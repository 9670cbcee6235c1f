#include "game/game_types.h"

#include "platform/reflect/type_registry.h"

namespace ashblade {

void registerGameTypes(TypeRegistry& /*types*/) {}

}  // namespace ashblade
