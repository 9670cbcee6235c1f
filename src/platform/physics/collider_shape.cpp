/*
 * Checks outlines in body space and turns them into Box2D shapes appended to a ShapeList. A
 * refused shape sets the problem text, returns false and leaves the shapes already in the list
 * alone; success does not clear an earlier problem.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

namespace {
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool addPolygon(const std::vector<glm::vec2>& input, ShapeList& out) {
  // The upper limit also keeps the copy into the fixed array below within bounds.
  if (input.size() < 3 || input.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
    out.problem = "a polygon needs 3 to 8 corners";
    return false;
  }
  for (glm::vec2 p : input) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      out.problem = "the outline has a corner that is not a finite number";
      return false;
    }
  }
  std::vector<glm::vec2> points = input;
  float area2 = 0;
  // Sums to twice the signed area, positive for counter-clockwise corners: a unit square gives 2,
  // or -2 when mirrored.
  for (std::size_t i = 0; i < points.size(); ++i) area2 += cross(points[i], points[(i + 1) % points.size()]);
  if (area2 < 0) std::reverse(points.begin(), points.end());  // mirrored: restore counter-clockwise order
  // Box2D welds corners closer than half a linear slop and needs a real area; check that here so
  // that a degenerate outline is reported instead of being replaced by a default box.
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The modulo includes the closing side from the last corner back to the first.
    if (glm::length(points[(i + 1) % points.size()] - points[i]) <= b2_linearSlop) {
      out.problem = "the outline is thinner than the solver can handle (zero or near-zero size)";
      return false;
    }
  }
  // The sum keeps the sign it had before any reversal, hence the absolute value.
  if (std::abs(area2) * 0.5f <= b2_linearSlop * b2_linearSlop) {
    out.problem = "the outline has no area";
    return false;
  }
  b2Vec2 v[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < points.size(); ++i) v[i] = {points[i].x, points[i].y};
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(points.size()));
  out.shapes.emplace_back(shape);
  return true;
}

bool addCircle(glm::vec2 center, float radius, ShapeList& out) {
  // Written as a negated comparison so that a NaN radius is refused too; the sum of the
  // coordinates is not finite if either one is not.
  if (!(radius > b2_linearSlop) || !std::isfinite(radius) || !std::isfinite(center.x + center.y)) {
    out.problem = "the radius is zero or negative";
    return false;
  }
  b2CircleShape shape;
  shape.m_p = {center.x, center.y};
  shape.m_radius = radius;
  out.shapes.emplace_back(shape);
  return true;
}

bool addSegment(glm::vec2 a, glm::vec2 b, ShapeList& out) {
  // Comparing the length, not the coordinates, also refuses ends that differ by no more than the
  // slop.
  if (!(glm::length(b - a) > b2_linearSlop) || !std::isfinite(a.x + a.y + b.x + b.y)) {
    out.problem = "two neighbouring points (nearly) coincide";
    return false;
  }
  b2EdgeShape shape;
  shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
  out.shapes.emplace_back(shape);
  return true;
}

}  // namespace ashblade
