/*
 * Builds one circle: the centre goes through the whole transform, the radius takes just a factor,
 * so axis scales of 2 and 3 turn radius 0.5 into 1.5.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>

namespace ashblade {

void CircleCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  addCircle(toBody.apply(offset), radius * std::max(scaleX(toBody), scaleY(toBody)), out);
}

void CircleCollider2D::shapeParams(std::vector<float>& out) const { out.insert(out.end(), {radius, offset->x, offset->y}); }

bool CircleCollider2D::shapeParamsEqual(std::span<const float> built) const {
  return built.size() == 3 && built[0] == radius && built[1] == offset->x && built[2] == offset->y;
}

}  // namespace ashblade
