#pragma once
// A capsule: a `size` box (world units before scale) centred on `offset` with fully rounded ends,
// standing (vertical, the default: rounded top and bottom) or lying. Its width across the long
// axis is the diameter of the ends; a capsule no longer than it is wide is a circle. Built from
// a box and two circles, which report to the callbacks as one collider.

#include "platform/physics/collider.h"

namespace ashblade {

class CapsuleCollider2D final : public Collider {
 public:
  ColliderField<glm::vec2> size = glm::vec2(0.5f, 1.0f);
  ColliderField<bool> vertical = true;

  void buildShapes(const Affine2& toBody, ShapeList& out) const override;
  void shapeParams(std::vector<float>& out) const override;
  bool shapeParamsEqual(std::span<const float> built) const override;

  static void describe(TypeBuilder<CapsuleCollider2D>& t);
};

}  // namespace ashblade
