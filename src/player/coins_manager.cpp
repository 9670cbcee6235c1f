/*
 * Each setter updates its label, if there is one, before its counter; the balance is read from the
 * store here but not written back.
 */
#include "player/coins_manager.h"

#include <string>

#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "progress/stored_keys.h"

namespace ashblade {

namespace {
struct CoinsManagerShared {
  Ref<CoinsManager> _instance;
};
}  // namespace

Ref<CoinsManager> CoinsManager::Instance() { return lazyInstance(classWide<CoinsManagerShared>()._instance); }

void CoinsManager::setCollectedCoins(int value) {
  if (_coinText) _coinText->setText(std::to_string(value));
  _collectedCoins = value;
}

void CoinsManager::setCollectedHealths(int value) {
  if (_healthText) _healthText->setText(std::to_string(value));
  _collectedHealths = value;
}

// Going through the setter also fills the label; lives get their starting 5 from the hero's
// set-up.
void CoinsManager::onStart() { setCollectedCoins(runtime().store().getInt(stored::Coins)); }

}  // namespace ashblade
