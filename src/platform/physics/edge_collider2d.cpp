/*
 * Turns a line of points into segments in the body's frame and lists the numbers that shape
 * depends on.
 */
#include "platform/physics/edge_collider2d.h"

namespace ashblade {

void EdgeCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  if (points->size() < 2) {
    out.problem = "an edge needs at least 2 points";
    return;
  }
  // Four points give three segments; the ends are not joined, so a closed outline repeats its
  // first point.
  for (std::size_t i = 0; i + 1 < points->size(); ++i)
    addSegment(toBody.apply(points.get()[i] + offset.get()), toBody.apply(points.get()[i + 1] + offset.get()), out);
}

void EdgeCollider2D::shapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {offset->x, offset->y});
  for (glm::vec2 p : points.get()) out.insert(out.end(), {p.x, p.y});
}

}  // namespace ashblade
