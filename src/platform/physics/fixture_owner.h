#pragma once
// The links from Box2D objects back to ours: a fixture's user data is its Collider, a body's is
// its BodyRecord.

#include <box2d/box2d.h>

#include "platform/physics/body_record.h"

namespace ashblade {

class Collider;

inline Collider* colliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline BodyRecord* recordOf(const b2Body* body) {
  return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

}  // namespace ashblade
