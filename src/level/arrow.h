#pragma once
// An arrow trap: while the hero (tag "Player") stays in its trigger area it counts the physics
// step time and shoots a clone of `Fire` from `FirePos` each time `TimeFireReset` is reached.
// The count is kept between visits, so a hero that comes back finishes the interval it began.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace ashblade {

class Arrow : public Component {
 public:
  /// Muzzle marker: world position and rotation of each shot.
  Ref<SceneObject> FirePos;
  /// What each shot clones; its own components make it fly and hit.
  Template Fire;
  /// Seconds counted towards the next shot.
  float TimeFire = 0;
  /// Interval between shots, seconds.
  float TimeFireReset = 0;

  /// Fires one shot; `value` is not used.
  virtual void FireBall(int value);

  void onTriggerStay(Collider& other) override;

  static void describe(TypeBuilder<Arrow>& t);
};

}  // namespace ashblade
