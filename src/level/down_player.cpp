/*
 * Handles a fall in one pass when the hero enters: take a life, play the respawn sound, then move
 * the hero to the respawn point and attach it there.
 */
#include "level/down_player.h"

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/coins_manager.h"
#include "player/player_control.h"

namespace ashblade {

namespace {
struct DownPlayerShared {
  Ref<DownPlayer> Me;
};
}  // namespace

Ref<DownPlayer>& DownPlayer::Me() { return classWide<DownPlayerShared>().Me; }

void DownPlayer::onStart() { Me() = Ref<DownPlayer>(this); }

void DownPlayer::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  CoinsManager& coins = *CoinsManager::Instance();
  // The count stops at 0: 3 becomes 2, but 0 stays 0 and the hero is still returned.
  if (coins.CollectedHealths() >= 1) coins.setCollectedHealths(coins.CollectedHealths() - 1);
  AudioSource& respawnSound = *PlayerControl::Instance()->audioRespawn;
  respawnSound.setPitch(runtime().random().range(1.0f, 1.3f));
  respawnSound.play();
  SceneObject& respawn = ReSpawn.require();
  SceneObject& fallen = other.object();
  fallen.transform().setPosition(respawn.transform().position());
  // Also lifts the hero off a moving platform that carried it.
  fallen.setParent(&respawn, true);
}

}  // namespace ashblade
