#include "enemies/bar_sprite.h"

#include "platform/ui/image.h"

namespace ashblade {

void BarSprite::onLateUpdate() {
  Ref<Image> image = getComponent<Image>();
  SpriteRenderer* sprite = fill.get();
  if (!image || !sprite) return;
  sprite->size.x = width * image->fillAmount();
}

}  // namespace ashblade
