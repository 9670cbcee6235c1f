#pragma once
// A rectangle: `size` (world units before scale) centred on `offset` in the object's own space.

#include "platform/physics/collider.h"

namespace ashblade {

class BoxCollider2D final : public Collider {
 public:
  ColliderField<glm::vec2> size = glm::vec2(1.0f, 1.0f);

  void buildShapes(const Affine2& toBody, ShapeList& out) const override;
  void shapeParams(std::vector<float>& out) const override;
  bool shapeParamsEqual(std::span<const float> built) const override;

  static void describe(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace ashblade
