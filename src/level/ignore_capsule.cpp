/*
 * Asks the physics world to ignore one pair of colliders, retrying until both are ready.
 */
#include "level/ignore_capsule.h"

#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void IgnoreCapsule::tryIgnore() {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero || !hero->Capsule) return;
  Collider* own = getComponent<Collider>().get();
  if (!own) return;
  if (!own->inSimulation() || !hero->Capsule->inSimulation()) return;
  runtime().system<PhysicsWorld>()->ignoreCollision(*own, *hero->Capsule, true);
  // Reached only once the request is made; every early return leaves it false, so onFixedUpdate
  // tries again.
  done_ = true;
}

}  // namespace ashblade
