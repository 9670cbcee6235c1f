/*
 * Describes the members of Characters once, for the builder of whichever derived class asks.
 * Enemy::describe, for one, calls this first and then adds its own fields to the same builder.
 */
#pragma once
// The fields every character (hero and enemies) shares, for the describe functions of the classes
// derived from Characters.

#include "platform/reflect/type_builder.h"
#include "player/characters.h"

namespace ashblade {

// A template because each derived class has its own builder type; the body sits in a header so
// that it can be instantiated where it is called. Names are case-sensitive here: health and Health
// are two separate members, as are DestroyFire and FireDestroy.
template <class D>
void Characters::describeCharacters(TypeBuilder<D>& t) {
  t.field("Anim", &Characters::Anim)
      .field("Capsule", &Characters::Capsule)
      .field("health", &Characters::health)
      .field("SwordCollider2D", &Characters::SwordCollider2D)
      .field("Rb", &Characters::Rb)
      .field("IsGround", &Characters::IsGround)
      .field("MoveSpeed", &Characters::MoveSpeed)
      .field("PowerJump", &Characters::PowerJump)
      .field("groundPoints", &Characters::groundPoints)
      .field("Fire", &Characters::Fire)
      .field("Health", &Characters::Health)
      .field("DamageSource", &Characters::DamageSource)
      .field("FirePos", &Characters::FirePos)
      .field("_GroundedRadius", &Characters::_GroundedRadius)
      .field("m_WhatIsGround", &Characters::m_WhatIsGround)
      .field("DestroyFire", &Characters::DestroyFire)
      .field("FireDestroy", &Characters::FireDestroy)
      .field("IsRight", &Characters::IsRight)
      .method("ChangeDir", &Characters::ChangeDir);
}

}  // namespace ashblade
