#include "player/fireball.h"

#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
struct FireballShared {
  Ref<Fireball> instance;
};
}  // namespace

Ref<Fireball> Fireball::Instance() { return lazyInstance(classWide<FireballShared>().instance); }

void Fireball::onStart() { _rb = getComponent<Rigidbody2D>(); }

void Fireball::onUpdate() {
  if (Destroy) {
    runtime().destroy(object());
    Destroy = false;
  }
  FireAttack();
}

void Fireball::FireAttack() {
  // Set again every frame, so the flight stays straight and even whatever happened in between.
  glm::vec3 velocity = transform().right() * speedFire;
  _rb->setVelocity({velocity.x, velocity.y});
}

void Fireball::onBecameInvisible() { runtime().destroy(object()); }

}  // namespace ashblade
