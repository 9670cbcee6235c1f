#pragma once
// A line through `points` (object's own space, shifted by `offset`): one two-sided segment per
// neighbouring pair. It has no inside, so overlapPoint never finds it; ground and one-way ledges.

#include "platform/physics/collider.h"

namespace ashblade {

class EdgeCollider2D final : public Collider {
 public:
  ColliderField<std::vector<glm::vec2>> points = std::vector<glm::vec2>{{-0.5f, 0.0f}, {0.5f, 0.0f}};

  void buildShapes(const Affine2& toBody, ShapeList& out) const override;
  void shapeParams(std::vector<float>& out) const override;

  static void describe(TypeBuilder<EdgeCollider2D>& t);
};

}  // namespace ashblade
