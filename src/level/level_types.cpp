/*
 * Adds the level's component types to the runtime's registry, pairing each C++ class with the
 * string content uses for it. It creates no objects and adds no systems; the behaviour lives in
 * the classes themselves.
 */
#include "level/level_types.h"

#include "level/arrow.h"
#include "level/arrow_flight.h"
#include "level/barrier.h"
#include "level/color_change.h"
#include "level/crash_platform.h"
#include "level/destroy_dust.h"
#include "level/fast_move.h"
#include "level/grass.h"
#include "level/ignore_capsule.h"
#include "level/on_trigger.h"
#include "level/platform.h"
#include "level/platform_move.h"
#include "level/spawn_star.h"
#include "level/star_anim.h"
#include "level/trampoline.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// A new level component needs a line here before content can name it. DownPlayer and CompleteGame
// are added by registerPlayerTypes instead.
void registerLevelTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<Platform>("Platform");
  types.add<PlatformMove>("PlatformMove");
  types.add<CrashPlatform>("CrashPlatform");
  types.add<FastMove>("FastMove");
  types.add<IgnoreCapsule>("IgnoreCapsule");
  types.add<Arrow>("Arrow");
  types.add<ArrowFlight>("ArrowFlight");
  types.add<Barrier>("Barrier");
  types.add<Trampoline>("Trampoline");
  types.add<Grass>("Grass");
  types.add<OnTrigger>("OnTrigger");
  types.add<SpawnStar>("SpawnStar");
  types.add<StarAnim>("StarAnim");
  types.add<DestroyDust>("DestroyDust");
  types.add<ColorChange>("ColorChange");
}

}  // namespace ashblade
