#pragma once
// Animation-state hook "follow": while its state plays, the animated object moves towards the
// object tagged "Player" by at most speed x frame time x 0.5 units per frame (3 units per second
// with the default), and its z is set to 0.

#include "platform/animation/hook_builder_fwd.h"
#include "platform/animation/state_hook.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

class follow : public StateHook {
 public:
  /// The hero's object, looked up when the state is entered.
  Ref<SceneObject> playerpos;
  /// Approach speed factor.
  float speed = 6;

  void onStateEnter(Animator& animator) override;
  void onStateUpdate(Animator& animator) override;

  static void describe(HookBuilder<follow>& h);
};

}  // namespace ashblade
