#pragma once
// Shows the fill of the health bar on its object in the world: UI images draw only inside a
// screen canvas, so a bar that floats over a character stretches a sprite to the fill amount of
// its object's Image instead (the sprite's pivot decides which end stays put).

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ashblade {

class Image;

class BarSprite : public Component {
 public:
  /// The sprite that shows the filled part.
  Ref<SpriteRenderer> fill;
  /// Width of the sprite when the bar is full, world units.
  float width = 1;

  void onLateUpdate() override;

  static void describe(TypeBuilder<BarSprite>& t);

 private:
  /// The Image on this object, found once (components are only ever added, so the first Image
  /// found stays the first); looked for again while there is none.
  Ref<Image> image_;
};

}  // namespace ashblade
