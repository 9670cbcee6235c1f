/*
 * Registers the two kit components and lists the character's scene fields; the editor's come from
 * the describe template in kit_editor_fields.h, included here so that it can be instantiated.
 */
#include "platform/kit/kit_types.h"

#include "platform/kit/firearm_params_codec.h"
#include "platform/kit/kit_character.h"
#include "platform/kit/kit_editor.h"
#include "platform/kit/kit_editor_fields.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"

namespace ashblade {

void registerKitTypes(TypeRegistry& types) {
  types.add<KitCharacter>("KitCharacter");
  types.add<KitEditor>("KitEditor");
}

void KitCharacter::describe(TypeBuilder<KitCharacter>& t) {
  // Appearance is set through setAppearance, while the other two are bound directly to their
  // members.
  t.property("appearance", &KitCharacter::appearance, &KitCharacter::setAppearance)
      .field("baseSprite", &KitCharacter::baseSprite)
      .field("firearm", &KitCharacter::firearm_);
}

}  // namespace ashblade
