#pragma once
// A spring: when the hero's ground sensor (tag "GroundPlayer") enters its trigger area it plays
// its animation ("UpJump"), starts a jump with PowerJump 1.4 and moves the hero's jump ceiling
// `JumpPower` units above the hero, so the hero's own push carries it up there. Any collider
// leaving the area ends the animation.

#include "platform/animation/animator.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Trampoline : public Component {
 public:
  /// The spring's animation, taken from the same object when the scene starts.
  Ref<Animator> anim;
  /// Height above the hero at which the launch ends, world units.
  float JumpPower = 0;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<Trampoline>& t);
};

}  // namespace ashblade
