#include "progress/character_editor.h"

#include <numeric>
#include <string>

#include "flow/level_scenes.h"
#include "flow/menu_manager.h"
#include "level/down_player.h"
#include "platform/core/color.h"
#include "platform/core/saturating.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/shop_slots.h"
#include "progress/stored_keys.h"
#include "progress/system_save.h"

namespace ashblade {

namespace {

Text& captionOf(const CharacterEditor& editor, int slot) { return *editor.dropdownForSlot(slot)->captionText; }

bool isFreeText(const ShopSlot& row, const std::string& text) {
  return text == kEmptyOptionText || (row.freeOption && text == row.freeOption) || text == kUnfilledDropdownText;
}

/// Leaves the shop for level MenuManager.Level: the steps of Test after DefPlayer, shared by a
/// live editor and by one whose scene is gone.
void leaveForLevel(Runtime& runtime, const Ref<KitCharacter>& character) {
  runtime.dontDestroyOnLoad(CharacterEditor::keptObjectOf(*character));
  CharacterEditor::shared()._temp = character;
  // The load happens after this frame; the hero is readied now.
  runtime.scenes().loadScene(MenuManager::shared().Level);

  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero) return;
  hero->transform().setLocalScale({0.6f, 0.6f, 0.0f});
  hero->PlayerGame->setActive(true);
  hero->transform().setPosition(DownPlayer::Me()->ReSpawn->transform().position());
  for (const Ref<SceneObject>* part : {&hero->PlayerButton, &hero->PlayerCoins, &hero->PlayerHealth})
    if (!(*part)->activeSelf()) (*part)->setActive(true);
  hero->BtnStopMove();
  hero->Anim->setTrigger("idle");
}

}  // namespace

SceneObject& CharacterEditor::keptObjectOf(KitCharacter& character) {
  if (Ref<PlayerControl> hero = character.getComponentInParent<PlayerControl>()) return hero->object();
  return character.object();
}

void CharacterEditor::onCreate() {
  Shared& s = shared();
  s.me = Ref<CharacterEditor>(this);
  s.meCharacter = character;
  s.meEverSet = true;
  KitEditor::onCreate();  // the dropdowns get their options and show the edited character
  if (KitCharacter* kept = s._temp.get()) {
    if (KitCharacter* edited = character.get()) edited->setFirearmParams(kept->firearmParams());
    loadAppearance(*kept);
    runtime().destroy(keptObjectOf(*kept));
    s._temp.reset();
  }
}

void CharacterEditor::onUpdate() {
  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (!coins) return;
  const int balance = coins->CollectedCoins();
  if (coinTextForMenu) coinTextForMenu->setText(std::to_string(balance));

  for (const ShopSlot& row : kShopSlots) {
    Text& caption = captionOf(*this, row.slot);
    const std::size_t slot = static_cast<std::size_t>(row.slot);
    if (isFreeText(row, caption.text()) || buy.at(slot)) {
      caption.setColor(Color::black());
      _price.at(slot) = 0;
    } else {
      caption.setColor(Color::yellow());
      _price.at(slot) = row.price;
      // A purchase marks the slot bought; its price stays in the basket for this frame.
      if (BuyForPlayer) {
        buy.at(slot) = true;
        caption.setColor(Color::black());
      }
    }
  }

  buySum = std::accumulate(_price.begin(), _price.end(), 0, saturatingAdd);
  _text->setText(std::to_string(buySum));
  BuyForPlayer = false;

  if (balance < buySum) {
    _text->setColor(Color::red());
    _button->interactable = false;
  } else {
    _text->setColor(Color::white());
    _button->interactable = true;
  }
  if (buySum == 0) _button->interactable = false;

  for (const ShopSlot& row : kShopSlots) {
    if (!row.redWhenEmpty) continue;
    Text& caption = captionOf(*this, row.slot);
    if (caption.text() == kEmptyOptionText) caption.setColor(Color::red());
  }
}

void CharacterEditor::BuyManager() {
  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (!coins) return;
  // A purchase already waits for the next frame: a second press before it (a double tap within
  // one frame) would pay the basket again for the same items.
  if (BuyForPlayer) return;
  // No balance test: the button is interactable only when the balance covers a non-zero total.
  coins->setCollectedCoins(saturatingSub(coins->CollectedCoins(), buySum));
  BuyForPlayer = true;
  // The payment and what it buys reach the store in the same frame, so one disk write holds
  // both: a game killed at any moment comes back with the items and the lower balance, or with
  // neither, never with free items or with coins paid for nothing.
  StoreValues& store = runtime().store();
  store.setInt(stored::Coins, coins->CollectedCoins());
  storeShopState(store, *this);
}

bool CharacterEditor::awaitsPurchase(int slot) const {
  if (!BuyForPlayer || buy.at(static_cast<std::size_t>(slot))) return false;
  for (const ShopSlot& row : kShopSlots)
    if (row.slot == slot) return !isFreeText(row, captionOf(*this, slot).text());
  return false;
}

void CharacterEditor::DefPlayer() {
  // After the shop scene is unloaded the dropdowns are gone, and there is nothing to reset.
  if (!HeadDropdown) return;
  for (const ShopSlot& row : kShopSlots) {
    Dropdown& dropdown = *dropdownForSlot(row.slot);
    const Text& caption = *dropdown.captionText;
    const bool unpaid = caption.color() == Color::yellow();
    const bool emptyToReset = row.resetWhenEmpty && caption.text() == kEmptyOptionText;
    if (unpaid || emptyToReset) dropdown.setValue(row.defaultIndex);
  }
}

void CharacterEditor::Test() {
  // Past the last level the counter names the finale (or, set by hand, any other index): that is
  // no level to play, so the shop opens the level select instead, as its Level select button does.
  if (!isLevelScene(runtime().scenes(), MenuManager::shared().Level)) {
    Play();
    runtime().scenes().loadScene(kLevelSelectScene);
    return;
  }
  DefPlayer();
  leaveForLevel(runtime(), character);
}

void CharacterEditor::TestOnMe() {
  Shared& s = shared();
  if (CharacterEditor* editor = s.me.get()) {
    editor->Test();
    return;
  }
  if (!s.meEverSet) s.me.require();  // no shop editor yet: a missing reference
  leaveForLevel(Runtime::current(), s.meCharacter);
}

void CharacterEditor::Play() {
  // Play leaves the shop with the dressed hero for a level that comes later (through the level
  // select), so unpaid choices go back first, as they do when Test leaves for a level at once.
  DefPlayer();
  if (Ref<PlayerControl> hero = PlayerControl::Instance()) {
    Ref<SceneObject> play = hero->PlayerGame;
    if (play && play->activeSelf()) play->setActive(false);
  }
  runtime().dontDestroyOnLoad(keptObjectOf(*character));
}

void CharacterEditor::Back() {
  if (KitCharacter* kept = shared()._temp.get()) kept->reinitialize();
}

void CharacterEditor::Reset() {
  character->stripAll();
  rebuildDropdowns();
}

}  // namespace ashblade
