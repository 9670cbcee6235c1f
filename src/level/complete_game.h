#pragma once
// The level exit, a chest: tells the hero whether it stands in the exit's area. The key counter
// opens it (trigger "OpenChest") once the hero stands there with all the level's keys.

#include "platform/animation/animator.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class CompleteGame : public Component {
 public:
  /// The level's exit, set when it is created; never cleared.
  static Ref<CompleteGame>& me();

  /// The chest's animation controller, taken from the same object when created.
  Ref<Animator> anim;

  void onCreate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<CompleteGame>& t);
};

}  // namespace ashblade
