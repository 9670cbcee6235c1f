/*
 * Binds the physics components to the reflection layer and puts the simulation into a runtime.
 * Installing registers the five component types under their scene names, then adds the world as a
 * system. The describe functions list what can be set by name on each type; the colliders share
 * one list for the values of their base class.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/body_type_codec.h"
#include "platform/physics/collider_field_codec.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Defined here and not in a header, so a collider whose describe lives in another source file
// would not link against it.
template <class T>
void Collider::describeCommon(TypeBuilder<T>& t) {
  t.field("isTrigger", &Collider::isTrigger)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness)
      .field("offset", &Collider::offset);
}

void registerPhysicsTypes(TypeRegistry& types) {
  types.add<Rigidbody2D>("Rigidbody2D");
  types.add<BoxCollider2D>("BoxCollider2D");
  types.add<CapsuleCollider2D>("CapsuleCollider2D");
  types.add<CircleCollider2D>("CircleCollider2D");
  types.add<EdgeCollider2D>("EdgeCollider2D");
}

// `def` becomes the base for every scene: a scene's "physics" section overrides single keys of it,
// and a scene without one gets `def` back unchanged.
void installPhysics(Runtime& runtime, const PhysicsWorldDef& def) {
  registerPhysicsTypes(runtime.types());
  runtime.addSystem(std::make_unique<PhysicsWorld>(runtime, def));
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
  describeCommon(t);
  t.field("size", &BoxCollider2D::size);
}

void CapsuleCollider2D::describe(TypeBuilder<CapsuleCollider2D>& t) {
  describeCommon(t);
  t.field("size", &CapsuleCollider2D::size).field("vertical", &CapsuleCollider2D::vertical);
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
  describeCommon(t);
  t.field("radius", &CircleCollider2D::radius);
}

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
  describeCommon(t);
  t.field("points", &EdgeCollider2D::points);
}

// Bound as getter and setter pairs, unlike the colliders' plain members, so a value set by name
// runs the same setter code as a call.
void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
  t.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
      .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
      .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
      .property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::setLinearDrag)
      .property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
      .property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation);
}

}  // namespace ashblade
