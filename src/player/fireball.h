#pragma once
// A projectile: flies straight along its own right axis at a constant speed until it leaves the
// view of every camera or is told to vanish.

#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Fireball : public Component {
 public:
  /// Whichever projectile the search found first (nothing else sets it).
  static Ref<Fireball> Instance();

  /// Request to remove this projectile on its next frame.
  bool Destroy = false;
  /// World units per second along the projectile's own +x axis.
  float speedFire = 0;
  Ref<Rigidbody2D> _rb;

  void FireAttack();

  void onStart() override;
  void onUpdate() override;
  void onBecameInvisible() override;

  static void describe(TypeBuilder<Fireball>& t);
};

}  // namespace ashblade
