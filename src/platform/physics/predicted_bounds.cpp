#include "platform/physics/predicted_bounds.h"

#include <cmath>

#include "platform/physics/box2d_helpers.h"

namespace ashblade {

void leadPlacedBody(b2World& world, b2Body& body, const b2Transform& to) {
  if (!body.IsEnabled()) return;  // its fixtures have no proxies
  // While the world steps, the tree is Box2D's alone (SetTransform does nothing then either).
  if (world.IsLocked()) return;
  const b2Vec2 move = to.p - body.GetPosition();
  if (move.x == 0 && move.y == 0) return;
  if (std::abs(move.x) > kLongestLedMove || std::abs(move.y) > kLongestLedMove) return;
  // The world owns its broad phase and is not const here; Box2D only hands it out as const.
  auto& broadPhase = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape& shape = *f->GetShape();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      b2AABB bounds;
      shape.ComputeAABB(&bounds, to, child);
      broadPhase.MoveProxy(proxyOf(*f, child).proxyId, bounds, move);
    }
  }
}

}  // namespace ashblade
