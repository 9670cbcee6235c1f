#pragma once
// Puts the player's options into effect for the whole run: at start-up it reads the bindings,
// fullscreen and the button layout from the store (flow/player_options.h); on every frame F11
// (and Alt+Enter, which the window delivers as F11) switches fullscreen on or off and keeps the
// choice.

#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Runtime;

class OptionsSystem : public RuntimeSystem {
 public:
  explicit OptionsSystem(Runtime& runtime);
  void frameUpdate(float dt) override;

 private:
  Runtime& runtime_;
};

}  // namespace ashblade
