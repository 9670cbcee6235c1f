/*
 * Carries the shop's state between the settings store and the current editor: purchase flags, the
 * helmet flag and one option index per slot. Loading fills the purchase flags first, because they
 * help decide which stored selections are applied. Saving goes through storeShopState, which the
 * editor's BuyManager also calls, so a purchase is written by the same rules as a regular save.
 * With no live editor, both onStart and SaveManager do nothing.
 */
#include "progress/system_save.h"

#include <array>
#include <string>

#include "platform/core/color.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "progress/character_editor.h"
#include "progress/stored_keys.h"
#include "rewards/nexa_ads.h"

namespace ashblade {

namespace {
/// "Buy0" … "Buy22", built once: the save step writes them every frame.
const std::array<std::string, stored::kShopSlots>& flagKeys() {
  static const std::array<std::string, stored::kShopSlots> keys = [] {
    std::array<std::string, stored::kShopSlots> k;
    for (int s = 0; s < stored::kShopSlots; ++s) k[static_cast<std::size_t>(s)] = stored::buyFlag(s);
    return k;
  }();
  return keys;
}

bool captionIsBlack(const CharacterEditor& editor, int slot) {
  return editor.dropdownForSlot(slot)->captionText->color() == Color::black();
}
}  // namespace

void SystemSave::onStart() {
  CharacterEditor* shop = CharacterEditor::shared().me.get();
  if (!shop) return;
  StoreValues& store = runtime().store();
  // A flag already set in memory stays set; only unset ones are read.
  for (std::size_t s = 0; s < stored::kShopSlots; ++s)
    if (!shop->buy.at(s)) shop->buy.at(s) = store.getInt(flagKeys()[s]) != 0;
  // Bound by reference, so the stored value lands in the flag NexaAds itself holds.
  bool& helmet = NexaAds::BuyHelmet();
  if (!helmet) helmet = store.getInt(stored::BuyHelmet) != 0;
  for (const stored::SelectionKey& row : stored::kSelectionKeys) {
    if (shop->buy.at(static_cast<std::size_t>(row.slot)) || captionIsBlack(*shop, row.slot))
      shop->dropdownForSlot(row.slot)->setValue(store.getInt(row.key, row.defaultIndex));
  }
}

void storeShopState(StoreValues& store, const CharacterEditor& shop) {
  for (std::size_t s = 0; s < stored::kShopSlots; ++s) {
    const bool bought = shop.buy.at(s) || shop.awaitsPurchase(static_cast<int>(s));
    store.setInt(flagKeys()[s], bought ? 1 : 0);
  }
  store.setInt(stored::BuyHelmet, NexaAds::BuyHelmet() ? 1 : 0);
  for (const stored::SelectionKey& row : stored::kSelectionKeys) {
    // A slot being bought turns black at the next per-frame step; its selection is kept now.
    const bool keep = shop.awaitsPurchase(row.slot) ||
                      (shop.buy.at(static_cast<std::size_t>(row.slot)) && captionIsBlack(shop, row.slot));
    // Anything not kept is stored as the default. A bought slot 0 showing "Empty" has a red
    // caption after the editor's frame step, so index 2 is written instead of the empty choice.
    store.setInt(row.key, keep ? shop.dropdownForSlot(row.slot)->value() : row.defaultIndex);
  }
}

void SystemSave::SaveManager() {
  CharacterEditor* shop = CharacterEditor::shared().me.get();
  if (!shop) return;
  storeShopState(runtime().store(), *shop);
}

}  // namespace ashblade
