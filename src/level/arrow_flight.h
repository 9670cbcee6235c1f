#pragma once
// Flight of an arrow-trap shot: on every physics step the body's velocity is set to `speed`
// along the object's own right (+x) axis, so the shot flies straight whatever it brushed. The
// trap's template gives it a Lifetime to end it.

#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class ArrowFlight : public Component {
 public:
  /// World units per second.
  float speed = 6;

  void onFixedUpdate() override;

  static void describe(TypeBuilder<ArrowFlight>& t);
};

}  // namespace ashblade
