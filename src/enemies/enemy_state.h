#pragma once
// One behaviour state of an enemy (idle, patrol, ranged, melee). The enemy holds exactly one and
// replaces it with a freshly created object at every change, so a state's timers always start
// from zero. States are plain objects, not scene components.

namespace ashblade {

class Collider;
class Enemy;

class IEnemyState {
 public:
  virtual ~IEnemyState() = default;

  /// One frame of behaviour; called by the enemy while it is alive and not hurt.
  virtual void Execute() = 0;
  /// Called once when the state is installed; stores the enemy.
  virtual void Enter(Enemy& enemy) = 0;
  /// Called once when the state is replaced.
  virtual void Exit() = 0;
  /// A collider entered one of the enemy's trigger areas.
  virtual void onTriggerEnter(Collider& other) = 0;
};

}  // namespace ashblade
