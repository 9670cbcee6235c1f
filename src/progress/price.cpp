/*
 * Pays the level reward when its component starts, storing the new balance before the label shows
 * it.
 */
#include "progress/price.h"

#include <string>

#include "platform/core/saturating.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/stored_keys.h"

namespace ashblade {

void Price::onStart() {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero) return;
  if (!hero->AddMoney && !AddPrice) return;
  Ref<CoinsManager> coins = CoinsManager::Instance();
  coins->setCollectedCoins(saturatingAdd(coins->CollectedCoins(), Money));
  runtime().store().setInt(stored::Coins, coins->CollectedCoins());
  _coinText->setText("+" + std::to_string(Money));
  // Cleared after paying, so a later start pays again only after another win or with AddPrice set.
  hero->AddMoney = false;
}

}  // namespace ashblade
