/*
 * Registers the hero's components, with the coin, key and level ones around them, in the runtime's
 * type registry under fixed names, then hooks up the animation behaviour and adds the jump ceiling
 * system.
 */
#include "player/player_types.h"

#include <memory>

#include "enemies/die_hook.h"
#include "level/complete_game.h"
#include "level/down_player.h"
#include "platform/animation/animation_system.h"
#include "platform/runtime/runtime.h"
#include "player/bar.h"
#include "player/coins_manager.h"
#include "player/event_anim.h"
#include "player/fireball.h"
#include "player/jump_ceiling.h"
#include "player/keys.h"
#include "player/player_control.h"

namespace ashblade {

void registerPlayerTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<PlayerControl>("PlayerControl");
  types.add<JumpCeiling>("JumpCeiling");
  types.add<Fireball>("Fireball");
  types.add<EventAnim>("EventAnim");
  types.add<CoinsManager>("CoinsManager");
  types.add<Keys>("Keys");
  types.add<Bar>("Bar");
  types.add<DownPlayer>("DownPlayer");
  types.add<CompleteGame>("CompleteGame");
  // The lookup happens once, here: a runtime without an animation system at this point gets no
  // "Die" hook, but the rest is still registered.
  if (AnimationSystem* animation = runtime.system<AnimationSystem>()) animation->hooks().add<Die>("Die");
  // After the physics step (added earlier by the engine), so markers see where the step put the hero.
  runtime.addSystem(std::make_unique<JumpCeilingSystem>(runtime));
}

}  // namespace ashblade
