#pragma once
// A reward star: lives 4 seconds, blinks (its alpha follows PingPong(game time x 0.25, 1), the
// same for every star at the same moment) and drifts along its own up axis.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ashblade {

class StarAnim : public Component {
 public:
  /// The star's sprite, taken from the same object when it starts.
  Ref<SpriteRenderer> _sprite;
  /// Drift speed along the star's own up axis, world units per second.
  float moveSpeed = 0.1f;

  void onStart() override;
  void onUpdate() override;

  static void describe(TypeBuilder<StarAnim>& t);
};

}  // namespace ashblade
