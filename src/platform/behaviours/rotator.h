#pragma once
// Turns its object at a constant rate: spinning pickups and decorations.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Rotator : public Component {
 public:
  /// Degrees per second about each axis (scaled game time).
  glm::vec3 degreesPerSecond{0, 0, 90};

  void onUpdate() override;

  static void describe(TypeBuilder<Rotator>& t);
};

}  // namespace ashblade
