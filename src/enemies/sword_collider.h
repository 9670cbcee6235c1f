#pragma once
// Closes a sword's hit area after its first hit: when a collider tagged `targetTag` enters, the
// collider of this object is disabled. The attack animation's events open it for the next strike.

#include <string>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class SwordCollider : public Component {
 public:
  /// Tag of the colliders that end the hit.
  std::string targetTag;

  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<SwordCollider>& t);
};

}  // namespace ashblade
