#include "flow/exits.h"

#include "flow/menu_manager.h"
#include "platform/kit/kit_character.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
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
  Ref<KitCharacter>& kept = CharacterEditor::shared()._temp;
  if (!kept)
    if (KitCharacter* body = hero->object().getComponentInChildren<KitCharacter>().get()) kept = Ref<KitCharacter>(body);
  MenuManager::shared().me->LoadMenu();
}

}  // namespace ashblade
