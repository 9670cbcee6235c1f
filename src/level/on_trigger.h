#pragma once
// The running dust under the hero's feet: shown on every physics step in which the hero has a
// movement command and stands on the ground outside a jump, hidden otherwise.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class OnTrigger : public Component {
 public:
  /// The dust effect, shown and hidden by activating it.
  Ref<SceneObject> dustGameObj;

  void onFixedUpdate() override;

  static void describe(TypeBuilder<OnTrigger>& t);
};

}  // namespace ashblade
