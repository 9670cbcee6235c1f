#pragma once
// One Box2D shape of a collider, in its body's frame. A collider is made of one or more of these
// (a capsule is a box and two circles, an edge collider one segment per pair of points).

#include <string>
#include <variant>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics/affine2.h"

namespace ashblade {

using ColliderShape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

/// The shapes of one collider. `problem` explains why a shape was left out (zero size, too few
/// points); the collider then has fewer shapes, possibly none.
struct ShapeList {
  std::vector<ColliderShape> shapes;
  std::string problem;
};

/// Adds a convex polygon through `points` (body frame, any winding; mirrored outlines arrive
/// clockwise and are turned counter-clockwise). Fails, naming the reason, when the outline is too
/// small for the solver.
bool addPolygon(const std::vector<glm::vec2>& points, ShapeList& out);
/// Adds a circle; fails when the radius is not positive.
bool addCircle(glm::vec2 center, float radius, ShapeList& out);
/// Adds a two-sided segment; fails when its ends (nearly) coincide.
bool addSegment(glm::vec2 a, glm::vec2 b, ShapeList& out);

/// Length by which `map` stretches the local x / y axis.
inline float scaleX(const Affine2& map) { return glm::length(map.axisX); }
inline float scaleY(const Affine2& map) { return glm::length(map.axisY); }

}  // namespace ashblade
