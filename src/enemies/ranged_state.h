#pragma once
// Ranged: the enemy throws fire (trigger "Cast") every 1.4 seconds, the first throw 1.4 seconds
// after entry, and walks towards its target in between. A target within striking distance sends
// it to melee; losing the target, or reaching an edge, sends it idle.

#include "enemies/enemy_state.h"

namespace ashblade {

class RangedState : public IEnemyState {
 public:
  Enemy* _enemy = nullptr;
  /// Seconds since the last throw.
  float TimeFire = 0;
  /// Throw period, seconds.
  float TimeFireReset = 1.4f;

  void Execute() override;
  void Enter(Enemy& enemy) override { _enemy = &enemy; }
  void Exit() override {}
  void onTriggerEnter(Collider& /*other*/) override {}

  /// The timer step.
  void FireBall();
};

}  // namespace ashblade
