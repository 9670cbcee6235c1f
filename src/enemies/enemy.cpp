/*
 * Runs an enemy from frame to frame: onUpdate refreshes the health bar, lets the current state
 * object act, then turns the enemy to its target. Behaviour is switched through ChangeStates,
 * which keeps the replaced state alive until the next update. TakeDamage lowers Health, and once
 * none is left onUpdate stops before the behaviour while the animator gets its Dead trigger; Death
 * leaves the drops and removes the object.
 */
#include "enemies/enemy.h"

#include <cmath>
#include <utility>

#include "enemies/enemy_state.h"
#include "enemies/idle_state.h"
#include "enemies/patrol_state.h"
#include "enemies/ranged_state.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/coins_manager.h"
#include "player/keys.h"
#include "player/player_control.h"

namespace ashblade {

namespace {

float planarDistance(const SceneObject& a, const SceneObject& b) {
  glm::vec3 pa = a.transform().position(), pb = b.transform().position();
  return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

}  // namespace

// Defined here, where IEnemyState is complete, because the unique_ptr members need the full type
// to delete it.
Enemy::Enemy() = default;
Enemy::~Enemy() = default;

bool Enemy::inMeleeRange() const {
  SceneObject* target = Target.get();
  return target && planarDistance(object(), *target) <= meleeRandge;
}

bool Enemy::InKnifeRange() const {
  SceneObject* target = Target.get();
  return target && planarDistance(object(), *target) <= knifeRandge;
}

bool Enemy::IsDead() { return Health <= 0; }

void Enemy::setUp() {
  Characters::setUp();
  if (Ref<PlayerControl> hero = PlayerControl::Instance()) {
    // Never unsubscribed: the entry is skipped once this component is gone.
    hero->Dead.subscribe(Ref<Component>(this), [this] { RemoveTarget(); });
  }
  ChangeStates(std::make_unique<IdleState>());
}

// The old state exits before the new one enters, and the new one is already current when its Enter
// runs. newState must not be null.
void Enemy::ChangeStates(std::unique_ptr<IEnemyState> newState) {
  if (_currState) {
    _currState->Exit();
    _retired.push_back(std::move(_currState));
  }
  _currState = std::move(newState);
  _currState->Enter(*this);
}

void Enemy::onUpdate() {
  // The state object and the animator (and its controller's name) lie apart from the enemy:
  // asked for now, they arrive while the health bar is set.
  __builtin_prefetch(_currState.get());
  Animator* animator = Anim.get();
  if (animator) animator->prefetchSelf();
  _retired.clear();  // no state operation is running between frames
  if (health) health->SetValueBar(static_cast<float>(Health), 100);
  if (animator) animator->prefetchParts();
  if (DestroyFire) {
    FireDestroy->setActive(false);
    DestroyFire = false;
  }
  if (IsDead()) return;
  // While the hurt animation plays the behaviour is frozen: no timers, no walking.
  if (!Anim->hasTag("Torvo_Damage") && _currState) _currState->Execute();
  // Outside the freeze: an enemy being hurt still turns to its target.
  LookTarget();
}

void Enemy::LookTarget() {
  SceneObject* target = Target.get();
  if (!target) return;
  float d = target->transform().position().x - transform().position().x;
  Anim->setBool("now_move", true);
  // IsRight is true while the enemy faces lower x: with the enemy at 5, the target at 8 and
  // IsRight set, d is 3 and it turns. At d = 0 it keeps its direction.
  if ((d > 0 && IsRight) || (d < 0 && !IsRight)) ChangeDir();
}

void Enemy::Move() {
  if (attack) return;
  float x = transform().position().x;
  // Just the edge ahead is tested, so an enemy standing beyond the other one can still walk back
  // in.
  bool mayWalk = (IsRight && x >= leftEdge->transform().position().x) ||
                 (!IsRight && x <= RightEdge->transform().position().x);
  if (mayWalk) {
    Anim->setBool("now_move", true);
    // The step runs along the object's own x axis, and the 0.5 halves the speed: MoveSpeed 4 over
    // 0.1 s gives 0.2 units.
    transform().translate({MoveSpeed * runtime().time().deltaTime() * 0.5f, 0, 0}, Space::Self);
    return;
  }
  // The edge is reached: the current state's kind decides.
  if (dynamic_cast<PatrolState*>(_currState.get())) {
    ChangeDir();
  } else if (dynamic_cast<RangedState*>(_currState.get())) {
    Target.reset();
    ChangeStates(std::make_unique<IdleState>());
  }
}

void Enemy::RemoveTarget() {
  Target.reset();
  ChangeStates(std::make_unique<PatrolState>());
}

Routine Enemy::TakeDamage() {
  Health -= 10;
  Ref<AudioSource> hit = PlayerControl::Instance()->audioHit;
  hit->setPitch(runtime().random().range(0.9f, 1.2f));
  hit->play();
  // Tested after the loss: from 20 health a hit leaves 10 and triggers Damage, from 10 it leaves 0
  // and triggers Dead.
  if (IsDead())
    Anim->setTrigger("Dead");
  else
    Anim->setTrigger("Damage");
  co_return;
}

void Enemy::Death() {
  glm::vec3 p = transform().position();
  const glm::vec3 drop{p.x, p.y + 1, 0};
  const glm::quat none{1, 0, 0, 0};
  // Each drop is skipped on its own when its manager or its prefab is absent.
  if (Ref<CoinsManager> coins = CoinsManager::Instance(); coins && coins->CoinPrefab())
    runtime().instantiate(coins->CoinPrefab(), drop, none);
  if (Ref<Keys> keys = Keys::Instance(); keys && keys->PrefabsKey()) runtime().instantiate(keys->PrefabsKey(), drop, none);
  runtime().destroy(object());
}

void Enemy::triggerEnter(Collider& other) {
  Characters::triggerEnter(other);
  if (_currState) _currState->onTriggerEnter(other);
  if (other.object().compareTag("PlayerFire")) FireDestroy->setActive(true);
}

}  // namespace ashblade
