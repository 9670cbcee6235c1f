/*
 * Counts idle time up to a limit drawn on entry, then hands over to a patrol, or sooner if there
 * is a target.
 */
#include "enemies/idle_state.h"

#include <memory>

#include "enemies/enemy.h"
#include "enemies/patrol_state.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void IdleState::Enter(Enemy& enemy) {
  enemyThis = &enemy;
  idleExit = static_cast<float>(enemy.runtime().random().range(2, 5));
}

void IdleState::Execute() {
  Idle();
  // Runs on this object even when Idle() has just installed a patrol.
  if (enemyThis->Target) enemyThis->ChangeStates(std::make_unique<PatrolState>());
}

void IdleState::Idle() {
  enemyThis->Anim->setBool("now_move", false);
  idleTime += enemyThis->runtime().time().deltaTime();
  // Execute still reads enemyThis after this change, so the replaced state has to stay alive until
  // Execute returns.
  if (idleTime >= idleExit) enemyThis->ChangeStates(std::make_unique<PatrolState>());
}

// Only sets the target; the change to patrol follows in Execute.
void IdleState::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("PlayerFire")) enemyThis->Target = PlayerControl::Instance()->gameObjectRef();
}

}  // namespace ashblade
