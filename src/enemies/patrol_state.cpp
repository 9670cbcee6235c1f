#include "enemies/patrol_state.h"

#include <memory>

#include "enemies/enemy.h"
#include "enemies/idle_state.h"
#include "enemies/ranged_state.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void PatrolState::Execute() {
  PatrolExit = static_cast<float>(enemyThis->runtime().random().range(2, 5));
  Patrol();
  // The remaining steps run on this object even after Patrol() went idle: the walk still
  // happens this frame, and a target in throwing range can switch straight on to ranged.
  enemyThis->Move();
  if (enemyThis->Target && enemyThis->InKnifeRange()) enemyThis->ChangeStates(std::make_unique<RangedState>());
}

void PatrolState::Patrol() {
  PatrolTime += enemyThis->runtime().time().deltaTime();
  if (PatrolTime >= PatrolExit) enemyThis->ChangeStates(std::make_unique<IdleState>());
}

void PatrolState::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("PlayerFire") || other.object().compareTag("Sword"))
    enemyThis->Target = PlayerControl::Instance()->gameObjectRef();
}

}  // namespace ashblade
