#pragma once
// Patrol: the enemy walks between its edges, turning at each, for 2 to 4 seconds (the duration
// is drawn again every frame), then goes idle. A target within throwing distance starts the
// ranged state; a hit by the hero's fire or sword gives it the hero as target.

#include "enemies/enemy_state.h"

namespace ashblade {

class PatrolState : public IEnemyState {
 public:
  Enemy* enemyThis = nullptr;
  /// Seconds spent patrolling.
  float PatrolTime = 0;
  /// Patrol duration in seconds, drawn from {2, 3, 4} at every Execute.
  float PatrolExit = 0;

  void Execute() override;
  void Enter(Enemy& enemy) override { enemyThis = &enemy; }
  void Exit() override {}
  void onTriggerEnter(Collider& other) override;

  /// The timer step.
  void Patrol();
};

}  // namespace ashblade
