/*
 * Passes enabling, disabling and destruction on to the physics world, using the stored world
 * pointer only while the collider is registered.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/physics/body_record.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

Collider::~Collider() {
  if (state_.registered) state_.world->colliderDestroyed(*this);
}

bool Collider::shapeParamsEqual(std::span<const float> built) const {
  thread_local std::vector<float> scratch;
  // shapeParams appends, so the reused buffer must be emptied first; lists of different length
  // compare unequal.
  scratch.clear();
  shapeParams(scratch);
  return std::equal(scratch.begin(), scratch.end(), built.begin(), built.end());
}

void Collider::onEnable() {
  if (PhysicsWorld* world = runtime().system<PhysicsWorld>()) world->colliderEnabled(*this);
}

void Collider::onDisable() {
  if (state_.registered) state_.world->colliderDisabled(*this);
}

}  // namespace ashblade
