#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void registerPhysicsTypes(TypeRegistry& types) {
  types.add<Rigidbody2D>("Rigidbody2D");
  types.add<BoxCollider2D>("BoxCollider2D");
  types.add<CapsuleCollider2D>("CapsuleCollider2D");
  types.add<CircleCollider2D>("CircleCollider2D");
  types.add<EdgeCollider2D>("EdgeCollider2D");
}

void installPhysics(Runtime& runtime, const PhysicsWorldDef& def) {
  registerPhysicsTypes(runtime.types());
  runtime.addSystem(std::make_unique<PhysicsWorld>(runtime, def));
}

}  // namespace ashblade
