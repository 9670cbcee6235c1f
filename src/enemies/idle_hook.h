#pragma once
// Animation-state hook "Idle": on each frame of its state, the Space key going down sets the
// controller's "now_move" to true.

#include "platform/animation/state_hook.h"

namespace ashblade {

class Idle : public StateHook {
 public:
  void onStateUpdate(Animator& animator) override;
};

}  // namespace ashblade
