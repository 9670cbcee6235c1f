/*
 * Stretches a sprite to the image's fill amount in the late update: width 2 at fill 0.5 gives 1.
 */
#include "enemies/bar_sprite.h"

#include "platform/ui/image.h"

namespace ashblade {

void BarSprite::onLateUpdate() {
  Image* image = image_.get();
  if (!image) {
    image_ = getComponent<Image>();
    image = image_.get();
  }
  SpriteRenderer* sprite = fill.get();
  if (!image || !sprite) return;
  sprite->size.x = width * image->fillAmount();
}

}  // namespace ashblade
