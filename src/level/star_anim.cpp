/*
 * onStart keeps the sprite that later frames recolour and books the object's removal, so onUpdate
 * needs no age count of its own.
 */
#include "level/star_anim.h"

#include "level/ping_pong.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void StarAnim::onStart() {
  _sprite = getComponent<SpriteRenderer>();
  runtime().destroy(object(), 4);
}

void StarAnim::onUpdate() {
  Color c = _sprite->color;
  c.a = pingPong(runtime().time().time() * 0.25, 1);
  _sprite->color = c;
  transform().translate(transform().up() * (moveSpeed * runtime().time().deltaTime()), Space::World);
}

}  // namespace ashblade
