/*
 * Applies the stored options on construction, then turns each F11 press into the opposite of the
 * current fullscreen request.
 */
#include "flow/options_system.h"

#include "flow/player_options.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

OptionsSystem::OptionsSystem(Runtime& runtime) : runtime_(runtime) { loadPlayerOptions(runtime); }

void OptionsSystem::frameUpdate(float /*dt*/) {
  if (runtime_.input().deviceKeyDown(KeyCode::F11)) setFullscreen(runtime_, !fullscreenWanted(runtime_));
}

}  // namespace ashblade
