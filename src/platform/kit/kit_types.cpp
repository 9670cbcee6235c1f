#include "platform/kit/kit_types.h"

#include "platform/kit/kit_character.h"
#include "platform/kit/kit_editor.h"
#include "platform/reflect/type_registry.h"

namespace ashblade {

void registerKitTypes(TypeRegistry& types) {
  types.add<KitCharacter>("KitCharacter");
  types.add<KitEditor>("KitEditor");
}

}  // namespace ashblade
