#pragma once
// Destroys its object a fixed time after the object starts: short-lived effects.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Lifetime : public Component {
 public:
  /// Seconds of scaled game time from start to destruction.
  float seconds = 1;

  void onStart() override;

  static void describe(TypeBuilder<Lifetime>& t);
};

}  // namespace ashblade
