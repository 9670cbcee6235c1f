/*
 * Builds a capsule as a box plus two end circles, or as one circle when no straight part is left.
 * Lengths are scaled before the radius is taken, so the ends stay round under uneven scale.
 */
#include "platform/physics/capsule_collider2d.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

void CapsuleCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  // Work in body units along the capsule's own (scaled, possibly mirrored) axes.
  glm::vec2 along = vertical ? toBody.axisY : toBody.axisX;
  glm::vec2 across = vertical ? toBody.axisX : toBody.axisY;
  float alongScale = glm::length(along), acrossScale = glm::length(across);
  float length = std::abs(vertical ? size->y : size->x) * alongScale;
  float width = std::abs(vertical ? size->x : size->y) * acrossScale;
  glm::vec2 center = toBody.apply(offset);
  float radius = width * 0.5f;
  // An upright size of (0.5, 1) at scale 1 gives radius 0.25 and half 0.25, so the ends reach 0.5
  // from the centre.
  float half = length * 0.5f - radius;  // half the distance between the centres of the ends
  // The zero-scale tests also keep the divisions below from dividing by zero.
  if (half <= b2_linearSlop || alongScale == 0.0f || acrossScale == 0.0f) {
    addCircle(center, std::max(radius, length * 0.5f), out);
    return;
  }
  glm::vec2 a = along / alongScale, n = across / acrossScale;
  std::vector<glm::vec2> box = {center - a * half - n * radius, center + a * half - n * radius,
                                center + a * half + n * radius, center - a * half + n * radius};
  // The box goes first: at zero width it is refused, and the end circles are then left out too.
  if (!addPolygon(box, out)) return;
  addCircle(center + a * half, radius, out);
  addCircle(center - a * half, radius, out);
}

void CapsuleCollider2D::shapeParams(std::vector<float>& out) const {
  out.insert(out.end(), {size->x, size->y, offset->x, offset->y, vertical ? 1.0f : 0.0f});
}

bool CapsuleCollider2D::shapeParamsEqual(std::span<const float> built) const {
  return built.size() == 5 && built[0] == size->x && built[1] == size->y && built[2] == offset->x && built[3] == offset->y && built[4] == (vertical ? 1.0f : 0.0f);
}

}  // namespace ashblade
