// The hero's pickups: touched coins, keys and lives become counts, and an arrow kills.

#include "platform/core/saturating.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/keys.h"
#include "player/player_control.h"
#include "progress/stored_keys.h"

namespace ashblade {

void PlayerControl::onCollisionEnter(Collider& other) {
  SceneObject& thing = other.object();
  // Four independent tests, in this order.
  if (thing.compareTag("Coin")) {
    CoinsManager& coins = *CoinsManager::Instance();
    coins.setCollectedCoins(saturatingAdd(coins.CollectedCoins(), 1));
    // Stored at once, so a coin picked up is kept even if the game is killed before it quits.
    runtime().store().setInt(stored::Coins, coins.CollectedCoins());
    CoinSoundPlay();
    runtime().destroy(thing);
  }
  if (thing.compareTag("Keys")) {
    CoinSoundPlay();
    Keys& keys = *Keys::Instance();
    keys.setPlayerKeys(saturatingAdd(keys.PlayerKeys(), 1));
    runtime().destroy(thing);
  }
  if (thing.compareTag("Arrow")) {
    Death();
    runtime().destroy(thing);
  }
  if (thing.compareTag("Health")) {
    CoinSoundPlay();
    CoinsManager& coins = *CoinsManager::Instance();
    coins.setCollectedHealths(saturatingAdd(coins.CollectedHealths(), 1));
    runtime().destroy(thing);
  }
}

void PlayerControl::CoinSoundPlay() {
  audioCoin->setPitch(runtime().random().range(1.1f, 1.4f));
  audioCoin->play();  // restarts it when it plays
}

}  // namespace ashblade
