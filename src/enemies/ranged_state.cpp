#include "enemies/ranged_state.h"

#include <memory>

#include "enemies/enemy.h"
#include "enemies/idle_state.h"
#include "enemies/melee_state.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void RangedState::Execute() {
  FireBall();
  if (_enemy->inMeleeRange())
    _enemy->ChangeStates(std::make_unique<MeleeState>());
  else if (_enemy->Target)
    _enemy->Move();  // does nothing in a frame in which a throw started (attack is true)
  else
    _enemy->ChangeStates(std::make_unique<IdleState>());
}

void RangedState::FireBall() {
  TimeFire += _enemy->runtime().time().deltaTime();
  if (TimeFire >= TimeFireReset) {
    TimeFire = 0;
    _enemy->attack = true;
    _enemy->Anim->setTrigger("Cast");
    _enemy->Anim->setBool("now_move", false);
  } else {
    _enemy->attack = false;
  }
}

}  // namespace ashblade
