/*
 * Binds the hero's components to the type registry and describes what content may set or call on
 * them. registerPlayerTypes adds each type under a string name, while the describe functions list
 * members in three ways: fields point straight at data, properties go through a getter and a
 * setter, and methods can be called by name. The strings are the contract with content, so a C++
 * member can be renamed while its string has to stay.
 */
#include "game/player_types.h"

#include <memory>

#include "enemies/die_hook.h"
#include "game/characters_fields.h"
#include "level/complete_game.h"
#include "level/down_player.h"
#include "platform/animation/animation_system.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "player/bar.h"
#include "player/coins_manager.h"
#include "player/event_anim.h"
#include "player/fireball.h"
#include "player/jump_ceiling.h"
#include "player/keys.h"
#include "player/player_control.h"

namespace ashblade {

// DownPlayer and CompleteGame are registered here and not in registerLevelTypes, so a runtime set
// up with the level types alone lacks them.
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
  // Without an animation system the hook is skipped with no error and the rest of the set-up still
  // runs, so that system has to be in the runtime before this call.
  if (AnimationSystem* animation = runtime.system<AnimationSystem>()) animation->hooks().add<Die>("Die");
  // After the physics step (added earlier by the engine), so markers see where the step put the hero.
  runtime.addSystem(std::make_unique<JumpCeilingSystem>(runtime));
}

// MyMaxValue and FillAmount are properties so that a value from content passes through the setter;
// binding them as fields would bypass it.
void Bar::describe(TypeBuilder<Bar>& t) {
  t.field("content", &Bar::content)
      .field("text", &Bar::text)
      .field("Speed", &Bar::Speed)
      .property("MyMaxValue", &Bar::MyMaxValue, &Bar::setMyMaxValue)
      .property("FillAmount", &Bar::FillAmount, &Bar::setFillAmount);
}

// The two counts go through their setters, the same route DownPlayer uses to take a life, while
// the prefabs and texts are written directly.
void CoinsManager::describe(TypeBuilder<CoinsManager>& t) {
  t.field("_coinPrefab", &CoinsManager::_coinPrefab)
      .field("_coinText", &CoinsManager::_coinText)
      .field("_HealthPrefab", &CoinsManager::_HealthPrefab)
      .field("_healthText", &CoinsManager::_healthText)
      .property("CollectedCoins", &CoinsManager::CollectedCoins, &CoinsManager::setCollectedCoins)
      .property("CollectedHealths", &CoinsManager::CollectedHealths, &CoinsManager::setCollectedHealths);
}

// Exposes entry points to be called by name, and no data. AddMoney is a method here but a field on
// PlayerControl; names belong to each type separately, so the two do not clash.
void EventAnim::describe(TypeBuilder<EventAnim>& t) {
  t.method("MoveEvent", &EventAnim::MoveEvent)
      .method("RemoveMoveEvent", &EventAnim::RemoveMoveEvent)
      .method("MoveEnemyEvent", &EventAnim::MoveEnemyEvent)
      .method("RemoveMoveEnemyEvent", &EventAnim::RemoveMoveEnemyEvent)
      .method("RemoveCapsule", &EventAnim::RemoveCapsule)
      .method("AddCapsule", &EventAnim::AddCapsule)
      .method("isAttackFireballAdd", &EventAnim::isAttackFireballAdd)
      .method("isAttackFireEnemy", &EventAnim::isAttackFireEnemy)
      .method("MeeleAttackPlayerTrue", &EventAnim::MeeleAttackPlayerTrue)
      .method("MeeleAttackPlayerFlase", &EventAnim::MeeleAttackPlayerFlase)
      .method("MeeleAttackEnemyTrue", &EventAnim::MeeleAttackEnemyTrue)
      .method("MeeleAttackEnemyFalse", &EventAnim::MeeleAttackEnemyFalse)
      .method("AttackSound", &EventAnim::AttackSound)
      .method("DeadEvent", &EventAnim::DeadEvent)
      .method("LiveEvent", &EventAnim::LiveEvent)
      .method("PlayerDead", &EventAnim::PlayerDead)
      .method("FireDestroy", &EventAnim::FireDestroy)
      .method("FireballDestroy", &EventAnim::FireballDestroy)
      .method("EnemyFireDestroy", &EventAnim::EnemyFireDestroy)
      .method("PlayerDash", &EventAnim::PlayerDash)
      .method("StopDash", &EventAnim::StopDash)
      .method("AddMoney", &EventAnim::AddMoney);
}

// Destroy is a data member like the other two, not something content can call.
void Fireball::describe(TypeBuilder<Fireball>& t) {
  t.field("Destroy", &Fireball::Destroy).field("speedFire", &Fireball::speedFire).field("_rb", &Fireball::_rb);
}

void JumpCeiling::describe(TypeBuilder<JumpCeiling>& t) { t.field("jumpHeight", &JumpCeiling::jumpHeight); }

// PlayerKeys is set through setPlayerKeys, whereas the other three entries are written directly.
void Keys::describe(TypeBuilder<Keys>& t) {
  t.field("_keysPrefabs", &Keys::_keysPrefabs)
      .field("KeysCheast", &Keys::KeysCheast)
      .field("_keyText", &Keys::_keyText)
      .property("PlayerKeys", &Keys::PlayerKeys, &Keys::setPlayerKeys);
}

// Level objects use several of these members at run time: CompleteGame's trigger writes
// _CompleteGame, DownPlayer plays audioRespawn, and OnTrigger reads _moveX, direction and Jump to
// decide about the dust. Changing what one of them means affects those classes as well.
void PlayerControl::describe(TypeBuilder<PlayerControl>& t) {
  // Works on the same builder, so whatever describeCharacters adds becomes part of PlayerControl
  // ahead of the entries below.
  describeCharacters(t);
  t.field("PlayerGame", &PlayerControl::PlayerGame)
      .field("TorvoGame", &PlayerControl::TorvoGame)
      .field("PlayerHealth", &PlayerControl::PlayerHealth)
      .field("PlayerButton", &PlayerControl::PlayerButton)
      .field("PlayerCoins", &PlayerControl::PlayerCoins)
      .field("body", &PlayerControl::body)
      .field("direction", &PlayerControl::direction)
      .field("move", &PlayerControl::move)
      .field("MyAttack", &PlayerControl::MyAttack)
      .field("audioMove", &PlayerControl::audioMove)
      .field("isWind", &PlayerControl::isWind)
      .field("audioAttack", &PlayerControl::audioAttack)
      .field("audioCoin", &PlayerControl::audioCoin)
      .field("audioRespawn", &PlayerControl::audioRespawn)
      .field("_moveX", &PlayerControl::_moveX)
      .field("isAttack", &PlayerControl::isAttack)
      .field("isAttackTime", &PlayerControl::isAttackTime)
      .field("dashAnim", &PlayerControl::dashAnim)
      .field("MaxJump", &PlayerControl::MaxJump)
      .field("audioJump", &PlayerControl::audioJump)
      .field("audioHit", &PlayerControl::audioHit)
      .field("IsDash", &PlayerControl::IsDash)
      .field("Jump", &PlayerControl::Jump)
      .field("_CompleteGame", &PlayerControl::_CompleteGame)
      .field("AddMoney", &PlayerControl::AddMoney)
      .method("BtnMove", &PlayerControl::BtnMove)
      .method("BtnStopMove", &PlayerControl::BtnStopMove)
      .method("BtnJump", &PlayerControl::BtnJump)
      .method("BtnAttack", &PlayerControl::BtnAttack)
      .method("BtnDash", &PlayerControl::BtnDash)
      .method("BtnFire", &PlayerControl::BtnFire)
      .method("IfAttack", &PlayerControl::IfAttack)
      .method("AudioMove", &PlayerControl::AudioMove)
      .method("CoinSoundPlay", &PlayerControl::CoinSoundPlay)
      .method("OnDead", &PlayerControl::OnDead)
      .method("Death", &PlayerControl::Death)
      .method("FireBall", &PlayerControl::FireBall);
}

}  // namespace ashblade
