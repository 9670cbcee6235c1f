#pragma once
// Decoration that plays its animation (trigger "OnTrg") when the hero's body passes through it.

#include "platform/animation/animator.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Grass : public Component {
 public:
  /// The grass animation, taken from the same object when the scene starts.
  Ref<Animator> anim;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<Grass>& t);
};

}  // namespace ashblade
