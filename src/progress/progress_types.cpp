/*
 * Registers the shop, saving and reward components in the runtime's type registry, each under a
 * name equal to its class name, including the lower-case "buy", which is a separate type from
 * CharacterEditor's field.
 */
#include "progress/progress_types.h"

#include "platform/runtime/runtime.h"
#include "progress/buy.h"
#include "progress/character_editor.h"
#include "progress/price.h"
#include "progress/shop_slot_label.h"
#include "progress/unpaid_backing.h"
#include "progress/system_save.h"

namespace ashblade {

void registerProgressTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<CharacterEditor>("CharacterEditor");
  types.add<SystemSave>("SystemSave");
  types.add<Price>("Price");
  types.add<buy>("buy");
  types.add<ShopSlotLabel>("ShopSlotLabel");
  types.add<UnpaidBacking>("UnpaidBacking");
}

}  // namespace ashblade
