/*
 * Turns size and offset into one polygon in the body's frame; shapeParams and shapeParamsEqual
 * must list the same four values in the same order.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

namespace ashblade {

void BoxCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  // A negative size gives the same box: (-2, 1) yields half extents (1, 0.5).
  glm::vec2 h = glm::abs(size.get()) * 0.5f;
  addPolygon({toBody.apply(offset.get() + glm::vec2(-h.x, -h.y)), toBody.apply(offset.get() + glm::vec2(h.x, -h.y)),
              toBody.apply(offset.get() + glm::vec2(h.x, h.y)), toBody.apply(offset.get() + glm::vec2(-h.x, h.y))},
             out);
}

void BoxCollider2D::shapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {size->x, size->y, offset->x, offset->y});
}

bool BoxCollider2D::shapeParamsEqual(std::span<const float> built) const {
  return built.size() == 4 && built[0] == size->x && built[1] == size->y && built[2] == offset->x && built[3] == offset->y;
}

}  // namespace ashblade
