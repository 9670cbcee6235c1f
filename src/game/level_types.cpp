/*
 * Makes the moving, firing and decorative parts of a level available to the scene format.
 * Registration gives a class its text name; the describe functions then tie field and method names
 * to members, each in the scope of its own class. No game logic runs here.
 */
#include "game/level_types.h"

#include "level/arrow.h"
#include "level/arrow_flight.h"
#include "level/barrier.h"
#include "level/color_change.h"
#include "level/crash_platform.h"
#include "level/destroy_dust.h"
#include "level/down_player.h"
#include "level/fast_move.h"
#include "level/grass.h"
#include "level/ignore_capsule.h"
#include "level/on_trigger.h"
#include "level/platform.h"
#include "level/platform_move.h"
#include "level/spawn_star.h"
#include "level/star_anim.h"
#include "level/trampoline.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Each string is the type name that content uses, and it is independent of the C++ class name
// beside it: renaming a class is harmless to content as long as its string stays.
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

// Fire and FirePos are Arrow's own members, unrelated to the fields of the same names in
// Characters. FireBall is exposed as a method so that it can be triggered by name.
void Arrow::describe(TypeBuilder<Arrow>& t) {
  t.field("FirePos", &Arrow::FirePos)
      .field("Fire", &Arrow::Fire)
      .field("TimeFire", &Arrow::TimeFire)
      .field("TimeFireReset", &Arrow::TimeFireReset)
      .method("FireBall", &Arrow::FireBall);
}

// `speed` also appears in PlatformMove; each belongs to its own type, so changing one leaves the
// other alone.
void ArrowFlight::describe(TypeBuilder<ArrowFlight>& t) { t.field("speed", &ArrowFlight::speed); }

void ColorChange::describe(TypeBuilder<ColorChange>& t) { t.field("oLine", &ColorChange::oLine); }

void DownPlayer::describe(TypeBuilder<DownPlayer>& t) { t.field("ReSpawn", &DownPlayer::ReSpawn); }

void Grass::describe(TypeBuilder<Grass>& t) { t.field("anim", &Grass::anim); }

void OnTrigger::describe(TypeBuilder<OnTrigger>& t) { t.field("dustGameObj", &OnTrigger::dustGameObj); }

// Two separate members, and the second keeps its spelling, "triger", in both the string and the
// pointer.
void Platform::describe(TypeBuilder<Platform>& t) {
  t.field("box2d", &Platform::box2d).field("box2d_triger", &Platform::box2d_triger);
}

// Spellings such as nexPoss and DestoyPlatform are part of the content format, so tidying a string
// here means changing the content that uses it as well. ExitTime and ExitTime2 are distinct
// values. Move and ChangeDestination are listed as methods, which keeps their names fixed too.
void PlatformMove::describe(TypeBuilder<PlatformMove>& t) {
  t.field("posA", &PlatformMove::posA)
      .field("posB", &PlatformMove::posB)
      .field("nexPoss", &PlatformMove::nexPoss)
      .field("childTransform", &PlatformMove::childTransform)
      .field("speed", &PlatformMove::speed)
      .field("_transformB", &PlatformMove::_transformB)
      .field("DestoyPlatform", &PlatformMove::DestoyPlatform)
      .field("_Time", &PlatformMove::_Time)
      .field("ExitTime", &PlatformMove::ExitTime)
      .field("ExitTime2", &PlatformMove::ExitTime2)
      .field("isBarrier", &PlatformMove::isBarrier)
      .method("Move", &PlatformMove::Move)
      .method("ChangeDestination", &PlatformMove::ChangeDestination);
}

void SpawnStar::describe(TypeBuilder<SpawnStar>& t) { t.field("star", &SpawnStar::star); }

// The leading underscore belongs to the field's name in content as well: "sprite" would not match.
void StarAnim::describe(TypeBuilder<StarAnim>& t) {
  t.field("_sprite", &StarAnim::_sprite).field("moveSpeed", &StarAnim::moveSpeed);
}

// JumpPower is the trampoline's own value, separate from the PowerJump that characters carry.
void Trampoline::describe(TypeBuilder<Trampoline>& t) {
  t.field("anim", &Trampoline::anim).field("JumpPower", &Trampoline::JumpPower);
}

}  // namespace ashblade
