#include "flow/exits.h"

#include "flow/menu_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/character_editor.h"
#include "progress/stored_keys.h"

namespace ashblade {

void Exits::ToTitle() {
  if (Ref<CoinsManager> coins = CoinsManager::Instance())
    runtime().store().setInt(stored::Coins, coins->CollectedCoins());
  runtime().time().setTimeScale(1);
  runtime().scenes().loadScene("Title");
}

void Exits::BackToShop() {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero) {  // started here, before any shop: there is nobody to hand over
    runtime().time().setTimeScale(1);
    runtime().scenes().loadScene("CharacterEditorForGame");
    return;
  }
  // The last shop's edited character is the kept hero's visible body (hidden with the hero, so a
  // search of active objects would not find it).
  CharacterEditor::Shared& shop = CharacterEditor::shared();
  if (!shop._temp && shop.meCharacter) shop._temp = shop.meCharacter;
  MenuManager::shared().me->LoadMenu();
}

}  // namespace ashblade
