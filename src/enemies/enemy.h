#pragma once
// An enemy: a character whose behaviour is one of four state objects (idle, patrol, ranged,
// melee). It walks between two edge markers, turns to face its target, loses 10 health per hit,
// and when it dies drops a coin and a key and removes itself.

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "player/characters.h"

namespace ashblade {

class IEnemyState;

class Enemy : public Characters {
 public:
  Enemy();
  ~Enemy() override;

  // Fields, in declaration order.
  /// The hero's object while engaged with it; empty otherwise.
  Ref<SceneObject> Target;
  float meleeRandge = 0;
  float knifeRandge = 0;
  /// True on a frame in which a state has just started an attack; Move does nothing then.
  bool attack = false;
  Ref<SceneObject> leftEdge;
  Ref<SceneObject> RightEdge;

  bool inMeleeRange() const;
  bool InKnifeRange() const;
  bool IsDead() override;
  void ChangeStates(std::unique_ptr<IEnemyState> newState);
  IEnemyState* currentState() const { return _currState.get(); }
  void LookTarget();
  void RemoveTarget();
  void Move();
  void Death() override;

  void setUp() override;
  void triggerEnter(Collider& other) override;
  void onUpdate() override;

  static void describe(TypeBuilder<Enemy>& t);

 protected:
  Routine TakeDamage() override;

 private:
  std::unique_ptr<IEnemyState> _currState;
  // States replaced while one of their own operations may still be running (a change inside
  // Execute lets the rest of that Execute run on the old object); dropped at the next frame.
  std::vector<std::unique_ptr<IEnemyState>> _retired;
};

}  // namespace ashblade
