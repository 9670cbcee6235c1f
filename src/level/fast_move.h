#pragma once
// A fast surface: while the hero touches it the hero runs with MoveSpeed 40, and leaving it
// restores the ordinary 16. Every contact step and every contact end writes the hero's current
// MoveSpeed to the log at error level (designers watch it while tuning the surface).

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class FastMove : public Component {
 public:
  void onCollisionStay(Collider& other) override;
  void onCollisionExit(Collider& other) override;

 private:
  void report();
};

}  // namespace ashblade
