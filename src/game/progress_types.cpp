/*
 * Registers the shop and save components and describes what content can set or call on them. Each
 * type is added under a string name, and its describe function lists the fields and methods
 * reachable on it. Those strings have to keep matching the content even if the C++ members are
 * renamed.
 */
#include "game/progress_types.h"

#include "platform/kit/kit_editor_fields.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "progress/buy.h"
#include "progress/character_editor.h"
#include "progress/price.h"
#include "progress/shop_slot_label.h"
#include "progress/system_save.h"
#include "progress/unpaid_backing.h"

namespace ashblade {

void registerProgressTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<CharacterEditor>("CharacterEditor");
  types.add<SystemSave>("SystemSave");
  types.add<Price>("Price");
  // The type is lower case in C++ and in content alike, and CharacterEditor has a field of the
  // same name.
  types.add<buy>("buy");
  types.add<ShopSlotLabel>("ShopSlotLabel");
  types.add<UnpaidBacking>("UnpaidBacking");
}

void buy::describe(TypeBuilder<buy>& t) { t.field("price", &buy::price); }

void CharacterEditor::describe(TypeBuilder<CharacterEditor>& t) {
  // KitEditor describes its part into the same builder first, so those entries are available on
  // CharacterEditor too.
  KitEditor::describe(t);
  t.field("_price", &CharacterEditor::_price)
      .field("buySum", &CharacterEditor::buySum)
      .field("buy", &CharacterEditor::buy)
      .field("BuyForPlayer", &CharacterEditor::BuyForPlayer)
      .field("_text", &CharacterEditor::_text)
      .field("_button", &CharacterEditor::_button)
      .field("coinTextForMenu", &CharacterEditor::coinTextForMenu)
      .method("BuyManager", &CharacterEditor::BuyManager)
      .method("DefPlayer", &CharacterEditor::DefPlayer)
      .method("Test", &CharacterEditor::Test)
      .method("Play", &CharacterEditor::Play)
      .method("Back", &CharacterEditor::Back)
      .method("Reset", &CharacterEditor::Reset);
}

void Price::describe(TypeBuilder<Price>& t) {
  t.field("Money", &Price::Money).field("_coinText", &Price::_coinText).field("AddPrice", &Price::AddPrice);
}

void ShopSlotLabel::describe(TypeBuilder<ShopSlotLabel>& t) {
  t.field("slot", &ShopSlotLabel::slot).field("title", &ShopSlotLabel::title);
}

// Saving is exposed as a call only; there are no fields for content to fill in.
void SystemSave::describe(TypeBuilder<SystemSave>& t) { t.method("SaveManager", &SystemSave::SaveManager); }

void UnpaidBacking::describe(TypeBuilder<UnpaidBacking>& t) { t.field("dark", &UnpaidBacking::dark); }

}  // namespace ashblade
