#include "player/keys.h"

#include <string>

#include "level/complete_game.h"
#include "level/down_player.h"
#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

namespace {
struct KeysShared {
  Ref<Keys> _instance;
};

std::string shown(int collected, int needed) { return std::to_string(collected) + "/" + std::to_string(needed); }
}  // namespace

Ref<Keys> Keys::Instance() { return lazyInstance(classWide<KeysShared>()._instance); }

void Keys::setPlayerKeys(int value) {
  if (_keyText) _keyText->setText(shown(value, KeysCheast));
  _playerKeys = value;
}

void Keys::onUpdate() {
  _keyText->setText(shown(_playerKeys, KeysCheast));
  // Exactly the needed number: a larger count never opens the chest.
  if (KeysCheast != _playerKeys) return;
  PlayerControl& hero = *PlayerControl::Instance();
  if (!hero._CompleteGame) return;
  hero._CompleteGame = false;
  // Off any carrying platform, so the hero stays put while the chest opens.
  hero.object().setParent(&DownPlayer::Me()->ReSpawn.require(), true);
  CompleteGame::me()->anim->setTrigger("OpenChest");
}

}  // namespace ashblade
