#pragma once
// Base of every fighting character (the hero and the enemies): what both share, and the six
// operations each kind of character supplies or replaces.

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/ref.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/layer_mask.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "player/bar.h"

namespace ashblade {

class Characters : public Component {
 public:
  // Fields, in declaration order.
  /// The first animation controller on the character's object or its descendants (set-up).
  Ref<Animator> Anim;
  /// The body collider; the hero fills it at set-up, enemies leave it empty.
  Ref<CapsuleCollider2D> Capsule;
  /// The character's health bar; may be empty.
  Ref<Bar> health;
  /// The sword's hit area; animation events open and close it.
  Ref<EdgeCollider2D> SwordCollider2D;
  /// The rigid body on the character's own object (set-up).
  Ref<Rigidbody2D> Rb;
  bool IsGround = false;
  /// Speed parameter; the hero's running speed follows from it.
  float MoveSpeed = 0;
  /// Upward force applied on each physics step of a jump.
  float PowerJump = 0;
  /// Centre of the ground-test circle, at the feet.
  Ref<SceneObject> groundPoints;
  /// The projectile cloned by FireBall.
  Template Fire;
  int Health = 0;
  /// Object tags whose trigger contact hurts this character.
  std::vector<std::string> DamageSource;
  /// Muzzle marker: position and rotation of each projectile.
  Ref<SceneObject> FirePos;
  /// Radius of the ground-test circle, world units.
  float _GroundedRadius = 0;
  /// Physics layers that count as ground.
  LayerMask m_WhatIsGround;
  /// Request to hide FireDestroy, served by the owner's next frame update.
  bool DestroyFire = false;
  /// The fire-hit effect.
  Ref<SceneObject> FireDestroy;
  /// false: authored pose, facing world +x; true: turned 180° about y, facing world −x.
  bool IsRight = false;

  // The six operations, in slot order.
  /// Health is gone; each kind of character says what that means.
  virtual bool IsDead() = 0;
  /// Once when the scene starts: takes Rb and Anim.
  virtual void setUp();
  virtual void Death() = 0;
  /// Clones Fire at FirePos; `value` is not used.
  virtual void FireBall(int value);
  /// If DamageSource holds the other collider's tag, starts TakeDamage as a timed routine.
  virtual void triggerEnter(Collider& other);

  /// Turns the character to face the other side (180° about its own y axis).
  void ChangeDir();

  void onStart() override { setUp(); }
  void onTriggerEnter(Collider& other) override { triggerEnter(other); }

  /// The fields above, for the scene format of a derived class.
  template <class D>
  static void describeCharacters(TypeBuilder<D>& t);

 protected:
  /// One hit, as a timed routine.
  virtual Routine TakeDamage() = 0;
};

}  // namespace ashblade
