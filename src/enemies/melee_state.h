#pragma once
// Melee: the enemy stands and strikes (trigger "Attack") every 0.9 seconds, the first strike 0.9
// seconds after entry. A target that steps out of striking but not of throwing distance sends it
// to the ranged state; losing the target sends it idle.

#include "enemies/enemy_state.h"

namespace ashblade {

class MeleeState : public IEnemyState {
 public:
  Enemy* _enemy = nullptr;
  /// Seconds since the last strike.
  float _timeAttack = 0;
  /// Strike period, seconds.
  float TimeAttackReset = 0.9f;

  void Execute() override;
  void Enter(Enemy& enemy) override { _enemy = &enemy; }
  void Exit() override {}
  void onTriggerEnter(Collider& /*other*/) override {}

  /// The timer step.
  void Attacks();
};

}  // namespace ashblade
