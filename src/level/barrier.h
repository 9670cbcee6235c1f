#pragma once
// An obstacle that kills the hero on contact: a collision with the hero's body (tag "Player")
// calls the hero's Death.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Barrier : public Component {
 public:
  void onCollisionEnter(Collider& other) override;
};

}  // namespace ashblade
