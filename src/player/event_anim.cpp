#include "player/event_anim.h"

#include <cmath>

#include "enemies/enemy.h"
#include "flow/menu_manager.h"
#include "platform/runtime/runtime.h"
#include "player/coins_manager.h"
#include "player/fireball.h"
#include "player/player_control.h"

namespace ashblade {

namespace {

/// The first active component of class T on `object` or one of its ancestors.
template <class T>
Ref<T> firstActiveInParents(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (const Ref<T>& c : o->getComponents<T>())
      if (c->enabled()) return c;
  }
  return {};
}

void openSword(Characters& who, bool open) {
  EdgeCollider2D& sword = *who.SwordCollider2D;
  if (sword.enabled() != open) sword.setEnabled(open);
}

}  // namespace

void EventAnim::onCreate() {
  player = firstActiveInParents<PlayerControl>(object());
  _enemy = firstActiveInParents<Enemy>(object());
}

void EventAnim::MoveEvent() { player->MoveSpeed = player->isWind ? 8.0f : 16.0f; }

void EventAnim::RemoveMoveEvent() { player->MoveSpeed = 0; }

void EventAnim::MoveEnemyEvent() {
  if (_enemy) _enemy->MoveSpeed = 4.5f;
}

void EventAnim::RemoveMoveEnemyEvent() {
  // The swing sound is the hero's, played before the enemy is needed.
  AudioSource& swing = *PlayerControl::Instance()->audioAttack;
  if (!swing.isPlaying()) {
    swing.setPitch(runtime().random().range(0.9f, 1.2f));
    swing.play();
  }
  _enemy->MoveSpeed = 0;
}

void EventAnim::RemoveCapsule() {}

void EventAnim::AddCapsule() {}

void EventAnim::isAttackFireballAdd() { player->FireBall(1); }

void EventAnim::isAttackFireEnemy() { _enemy->FireBall(1); }

void EventAnim::MeeleAttackPlayerTrue() { openSword(*player, true); }

void EventAnim::MeeleAttackPlayerFlase() { openSword(*player, false); }

void EventAnim::MeeleAttackEnemyTrue() { openSword(*_enemy, true); }

void EventAnim::MeeleAttackEnemyFalse() { openSword(*_enemy, false); }

void EventAnim::AttackSound() {
  AudioSource& swing = *player->audioAttack;
  if (swing.isPlaying()) return;
  swing.setPitch(runtime().random().range(0.8f, 1.25f));
  swing.play();
}

void EventAnim::DeadEvent() { player->Capsule->setEnabled(false); }

void EventAnim::LiveEvent() {
  PlayerControl& hero = *player;
  // Upright again: the turn about z goes, the facing (the turn about y) stays.
  glm::quat q = hero.transform().rotation();
  q.z = 0;
  float length = std::sqrt(q.x * q.x + q.y * q.y + q.w * q.w);
  // A hero turned exactly upside down about z has nothing left to keep; it stands in its
  // authored pose instead of taking an undefined rotation.
  hero.transform().setRotation(length > 1e-6f ? q / length : glm::quat(1, 0, 0, 0));
  hero.Capsule->setEnabled(true);
}

void EventAnim::PlayerDead() {
  CoinsManager& coins = *CoinsManager::Instance();
  if (coins.CollectedHealths() >= 1) coins.setCollectedHealths(coins.CollectedHealths() - 1);
}

void EventAnim::FireDestroy() { player->DestroyFire = true; }

void EventAnim::FireballDestroy() {
  if (Ref<Fireball> fire = Fireball::Instance()) fire->Destroy = true;
}

void EventAnim::EnemyFireDestroy() { _enemy->DestroyFire = true; }

void EventAnim::PlayerDash() { player->IsDash = true; }

void EventAnim::StopDash() {
  player->direction = 0;
  player->move = false;
}

void EventAnim::AddMoney() {
  // The order matters: the hero is hidden and flagged before the load is requested, and the
  // level values are updated before the level-won scene starts (the load waits for the frame end).
  PlayerControl& hero = *PlayerControl::Instance();
  hero.PlayerGame->setActive(false);
  hero.AddMoney = true;
  runtime().scenes().loadScene("CompleteLevel");
  MenuManager::Shared& flow = MenuManager::shared();
  flow._nextLevel = true;
  flow.Level += 1;
}

}  // namespace ashblade
