#include "level/platform.h"

#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {

bool isCharacter(const Collider& c) { return c.object().compareTag("Player") || c.object().compareTag("Enemy"); }

PhysicsWorld& physicsOf(Component& c) { return *c.runtime().system<PhysicsWorld>(); }

}  // namespace

void Platform::onStart() {
  // The surface and its own zone never stop each other. Both are fixed colliders, which touch
  // nothing fixed anyway; the physics world only takes the request once they have joined it.
  if (box2d->inSimulation() && box2d_triger->inSimulation()) physicsOf(*this).ignoreCollision(*box2d, *box2d_triger);
}

void Platform::onTriggerEnter(Collider& other) {
  if (isCharacter(other)) physicsOf(*this).ignoreCollision(*box2d, other, true);
}

void Platform::onTriggerExit(Collider& other) {
  if (isCharacter(other)) physicsOf(*this).ignoreCollision(*box2d, other, false);
}

}  // namespace ashblade
