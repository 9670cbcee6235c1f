#pragma once
// Animation-state hook of a death state: once the state has played for DestroyObjct seconds it
// calls Death of the character the animated object belongs to, and again on every further frame
// of the state (an enemy's Death removes it, so for enemies that happens once; the hero's Death
// respawns it, which leaves the state).
//
// The character is looked up on the animated object first and then on its ancestors, since a
// character's animator may sit on its visible body, a child of the character's own object.

#include "platform/animation/hook_builder_fwd.h"
#include "platform/animation/state_hook.h"

namespace ashblade {

class Die : public StateHook {
 public:
  /// Seconds since the death state was entered.
  float TimeDIe = 0;
  /// Seconds after which the character's Death is called.
  float DestroyObjct = 1;

  void onStateEnter(Animator& animator) override;
  void onStateUpdate(Animator& animator) override;

  static void describe(HookBuilder<Die>& h);
};

}  // namespace ashblade
