#pragma once
// A pass-through platform: a solid box that characters (tags "Player" and "Enemy") cross from
// inside a trigger zone, typically jumping up through it, and stand on otherwise. Each collider
// of a character is let through while it is in the zone and made solid again when it leaves.

#include "platform/core/ref.h"
#include "platform/physics/box_collider2d.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Platform : public Component {
 public:
  /// The solid surface.
  Ref<BoxCollider2D> box2d;
  /// The zone in which characters pass through the surface.
  Ref<BoxCollider2D> box2d_triger;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<Platform>& t);
};

}  // namespace ashblade
