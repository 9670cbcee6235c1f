#pragma once
// Puts the physics layer into a runtime: registers Rigidbody2D and the colliders with the scene
// format and adds the PhysicsWorld system (the first system: contacts are known before animation,
// audio and drawing run).

#include "platform/physics/physics_world_def.h"

namespace ashblade {

class Runtime;
class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& types);
void installPhysics(Runtime& runtime, const PhysicsWorldDef& def = {});

}  // namespace ashblade
