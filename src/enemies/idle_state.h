#pragma once
// Idle: the enemy stands still for 2, 3 or 4 seconds, then patrols. A hit by the hero's fire
// gives it a target, and an enemy with a target starts patrolling at once.

#include "enemies/enemy_state.h"

namespace ashblade {

class IdleState : public IEnemyState {
 public:
  Enemy* enemyThis = nullptr;
  /// Seconds spent idle.
  float idleTime = 0;
  /// Idle duration in seconds, drawn from {2, 3, 4} by Enter.
  float idleExit = 0;

  void Execute() override;
  void Enter(Enemy& enemy) override;
  void Exit() override {}
  void onTriggerEnter(Collider& other) override;

  /// The timer step.
  void Idle();
};

}  // namespace ashblade
