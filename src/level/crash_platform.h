#pragma once
// A platform that sinks for as long as the hero stands on it and never comes back: 0.008 units
// down per physics step for each of the hero's colliders (tag "Player") in its trigger area.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class CrashPlatform : public Component {
 public:
  void onTriggerStay(Collider& other) override;
};

}  // namespace ashblade
