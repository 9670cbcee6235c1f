// The hero's fighting and dying: attack, dash and cast commands, the damage routine with its hit
// protection, the fire-hit effect, the Dead notification, the respawn and the quit step.

#include "level/down_player.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/stored_keys.h"

namespace ashblade {

void PlayerControl::BtnAttack() {
  Anim->setTrigger("Attack");
  IfAttack();
}

void PlayerControl::BtnDash() {
  if (IsGround) Anim->setTrigger("Dash");
}

void PlayerControl::BtnFire() { Anim->setTrigger("Cast"); }

bool PlayerControl::IsDead() {
  if (Health > 0) return false;
  if (Dead.hasSubscribers()) Dead.raise();
  return Health <= 0;  // a subscriber may have changed it
}

void PlayerControl::OnDead() {
  if (Dead.hasSubscribers()) Dead.raise();
}

void PlayerControl::triggerEnter(Collider& other) {
  Characters::triggerEnter(other);
  // The fire-hit effect shows whether or not the fire hurts (and during the hit protection too).
  if (other.object().compareTag("EnemyFire")) FireDestroy->setActive(true);
}

Routine PlayerControl::TakeDamage() {
  if (isAttack) co_return;  // hit protection
  Health -= 10;
  isAttack = true;
  audioHit->setPitch(runtime().random().range(0.9f, 1.2f));
  audioHit->play();
  if (IsDead()) Anim->setTrigger("Dead");
  else Anim->setTrigger("Damage");
  co_await WaitSeconds{isAttackTime};
  isAttack = false;
}

void PlayerControl::Death() {
  audioRespawn->setPitch(runtime().random().range(1.0f, 1.3f));
  audioRespawn->play();
  Jump = false;
  // The respawn does not wait for its sound: a source without a usable clip, or one that cannot
  // be heard, still brings the hero back.

  CoinsManager& coins = *CoinsManager::Instance();
  if (coins.CollectedHealths() >= 1) coins.setCollectedHealths(coins.CollectedHealths() - 1);

  SceneObject& respawn = DownPlayer::Me()->ReSpawn.require();
  object().setParent(&respawn, true);  // also takes the hero off a carrying platform
  Health = 100;
  transform().setPosition(respawn.transform().position());
  BtnStopMove();
  Anim->setTrigger("idle");
  // The death state is left on this trigger at the next animation pass; the frame update before
  // that pass must not take it back, or the death state would call Death again.
  respawnIdlePending_ = true;
}

void PlayerControl::FireBall(int /*value*/) { Characters::FireBall(0); }

void PlayerControl::onApplicationQuit() {
  runtime().store().setInt(stored::Coins, CoinsManager::Instance()->CollectedCoins());
}

}  // namespace ashblade
