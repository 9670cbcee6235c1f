/*
 * Advances the strike timer first, then picks the next state from the distances and the target.
 */
#include "enemies/melee_state.h"

#include <memory>

#include "enemies/enemy.h"
#include "enemies/idle_state.h"
#include "enemies/ranged_state.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void MeleeState::Execute() {
  Attacks();
  if (_enemy->InKnifeRange() && !_enemy->inMeleeRange())
    _enemy->ChangeStates(std::make_unique<RangedState>());
  else if (!_enemy->Target)
    _enemy->ChangeStates(std::make_unique<IdleState>());
}

void MeleeState::Attacks() {
  _timeAttack += _enemy->runtime().time().deltaTime();
  if (_timeAttack >= TimeAttackReset) {
    _enemy->attack = true;
    // Set to zero, not reduced by the period, so a strike at 0.92 s does not shorten the next
    // wait.
    _timeAttack = 0;
    _enemy->Anim->setTrigger("Attack");
    _enemy->Anim->setBool("now_move", false);
  } else {
    // While this state runs, attack stays true only until the Execute after a strike.
    _enemy->attack = false;
  }
}

}  // namespace ashblade
