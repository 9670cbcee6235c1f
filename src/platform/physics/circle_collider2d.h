#pragma once
// A circle of `radius` (world units before scale) centred on `offset`. A non-uniform scale uses
// its larger axis for the radius (a circle stays a circle).

#include "platform/physics/collider.h"

namespace ashblade {

class CircleCollider2D final : public Collider {
 public:
  ColliderField<float> radius = 0.5f;

  void buildShapes(const Affine2& toBody, ShapeList& out) const override;
  void shapeParams(std::vector<float>& out) const override;
  bool shapeParamsEqual(std::span<const float> built) const override;

  static void describe(TypeBuilder<CircleCollider2D>& t);
};

}  // namespace ashblade
