/*
 * Places a vision area at each physics step and turns the hero's entering and leaving into the
 * enemy's Target. Each step first retries ignoring the enemy's own body until that is done, then
 * moves the area; the trigger callbacks set and clear the target apart from this.
 */
#include "enemies/enemy_sight.h"

#include "enemies/enemy.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void EnemySight::ignoreOwnBody() {
  Enemy* enemy = _enemy.get();
  Collider* own = getComponent<Collider>().get();
  // An id of 0 means the collider is not in the physics world yet; returning with the flag unset
  // makes the next step try again.
  if (!enemy || !own || own->physicsId() == 0) return;
  PhysicsWorld& physics = *runtime().system<PhysicsWorld>();
  for (const Ref<Collider>& body : enemy->object().getComponents<Collider>())
    if (Collider* c = body.get(); c && c->physicsId() != 0) physics.ignoreCollision(*own, *c, true);
  ownBodyIgnored_ = true;
}

void EnemySight::onFixedUpdate() {
  if (!ownBodyIgnored_) ignoreOwnBody();
  if (Enemy* enemy = _enemy.get()) {
    const Transform& target = enemy->transform();
    Transform& own = transform();
    if (!enemyStamp_.changed(target) && !ownStamp_.changed(own)) return;  // it would put back the same values
    enemyStamp_.stamp(target);
    own.setPosition(target.position() + glm::vec3(0, -0.6f, 0));
    own.setRotation(target.rotation());
    // Stamped after the move, so that the area's own placement does not count as a change at the
    // next step.
    ownStamp_.stamp(own);
  } else if (PlayerControl* hero = player.get(); hero && !hero->Jump) {
    transform().setPosition(hero->transform().position() + glm::vec3(0, 2, 0));
  }
}

void EnemySight::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player") && _enemy) _enemy->Target = other.object().ref();
}

void EnemySight::onTriggerExit(Collider& other) {
  if (other.object().compareTag("Player") && _enemy) _enemy->Target.reset();
}

}  // namespace ashblade
