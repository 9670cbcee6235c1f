#pragma once
// The raw Box2D sides of the physics comparisons build their boxes the way the engine builds a
// BoxCollider2D: b2PolygonShape::Set of the four corners, counter-clockwise from the lower left.
// SetAsBox gives the same outline with its corners in another order and its own centroid, which
// Box2D's collision and time-of-impact searches start from, so the two sides would simulate
// slightly different scenes (other contact points, more or fewer search iterations).

#include <box2d/box2d.h>

namespace ashblade::bench {

inline b2PolygonShape rawBox(float halfWidth, float halfHeight) {
  const b2Vec2 corners[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
  b2PolygonShape shape;
  shape.Set(corners, 4);
  return shape;
}

}  // namespace ashblade::bench
