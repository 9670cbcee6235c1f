#pragma once
// Receives the animation events of an animated object and turns each into one small change on
// its character, on the hero or on the level flow. Where an attack hits, when a cast spawns its
// fire and when a life is lost are decided by where these events sit in the animations.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class PlayerControl;
class Enemy;

class EventAnim : public Component {
 public:
  /// The hero this component belongs to (found when created), or empty.
  Ref<PlayerControl> player;
  /// The enemy this component belongs to (found when created), or empty.
  Ref<Enemy> _enemy;

  void onCreate() override;

  // The event operations, all without arguments.
  void MoveEvent();
  void RemoveMoveEvent();
  void MoveEnemyEvent();
  void RemoveMoveEnemyEvent();
  void RemoveCapsule();
  void AddCapsule();
  void isAttackFireballAdd();
  void isAttackFireEnemy();
  void MeeleAttackPlayerTrue();
  void MeeleAttackPlayerFlase();
  void MeeleAttackEnemyTrue();
  void MeeleAttackEnemyFalse();
  void AttackSound();
  void DeadEvent();
  void LiveEvent();
  void PlayerDead();
  void FireDestroy();
  void FireballDestroy();
  void EnemyFireDestroy();
  void PlayerDash();
  void StopDash();
  void AddMoney();

  static void describe(TypeBuilder<EventAnim>& t);
};

}  // namespace ashblade
