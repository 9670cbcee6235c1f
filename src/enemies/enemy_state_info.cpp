/*
 * Turns the enemy's current state object into a name and a list of timers, trying the concrete
 * state classes one after another with dynamic_cast.
 */
#include "enemies/enemy_state_info.h"

#include "enemies/enemy.h"
#include "enemies/idle_state.h"
#include "enemies/melee_state.h"
#include "enemies/patrol_state.h"
#include "enemies/ranged_state.h"

namespace ashblade {

EnemyStateInfo enemyStateInfo(const Enemy& enemy) {
  IEnemyState* state = enemy.currentState();
  if (auto* s = dynamic_cast<IdleState*>(state)) return {"Idle", {{"idleTime", s->idleTime}, {"idleExit", s->idleExit}}};
  if (auto* s = dynamic_cast<PatrolState*>(state))
    return {"Patrol", {{"PatrolTime", s->PatrolTime}, {"PatrolExit", s->PatrolExit}}};
  if (auto* s = dynamic_cast<RangedState*>(state))
    return {"Ranged", {{"TimeFire", s->TimeFire}, {"TimeFireReset", s->TimeFireReset}}};
  if (auto* s = dynamic_cast<MeleeState*>(state))
    return {"Melee", {{"_timeAttack", s->_timeAttack}, {"TimeAttackReset", s->TimeAttackReset}}};
  // A null state fails the casts above and ends here as "None"; a state of a class not tested
  // above becomes "Unknown".
  return {state ? "Unknown" : "None", {}};
}

}  // namespace ashblade
