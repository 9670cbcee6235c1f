/*
 * Rewrites the label every frame from the slot table and the current editor's purchase flags.
 */
#include "progress/shop_slot_label.h"

#include "platform/ui/text.h"
#include "progress/character_editor.h"
#include "progress/shop_slots.h"

namespace ashblade {

void ShopSlotLabel::onUpdate() {
  Text* text = getComponent<Text>().get();
  if (!text) return;
  const ShopSlot* row = nullptr;
  for (const ShopSlot& s : kShopSlots)
    if (s.slot == slot) row = &s;
  if (!row) return;
  const Ref<CharacterEditor>& shop = CharacterEditor::shared().me;
  // With no live editor, or a slot outside its flags, the label falls back to the price.
  const bool bought = shop && slot >= 0 && static_cast<std::size_t>(slot) < shop->buy.size() && shop->buy[static_cast<std::size_t>(slot)];
  text->setText(title + "  " + (bought ? std::string("owned") : std::to_string(row->price)));
}

}  // namespace ashblade
