/*
 * Places the object at a fixed offset from its enemy, using two stamps to notice movement.
 */
#include "enemies/follow.h"

#include "enemies/enemy.h"

namespace ashblade {

void Follow::onUpdate() {
  Enemy* enemy = _enemy.get();
  if (!enemy) {
    object().setActive(false);
    return;
  }
  const Transform& target = enemy->transform();
  Transform& own = transform();
  if (!enemyStamp_.changed(target) && !ownStamp_.changed(own)) return;  // it would put back the same values
  enemyStamp_.stamp(target);
  own.setPosition(target.position() + glm::vec3(1.4f, 2.3f, 0));
  // Stamped after the write, so this move does not count as a change next frame.
  ownStamp_.stamp(own);
}

}  // namespace ashblade
