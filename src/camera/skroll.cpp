/*
 * Moves a screen element a fixed step per frame until it is in place.
 */
#include "camera/skroll.h"

namespace ashblade {

void Skroll::onStart() { rec = getComponent<UiRect>(); }

void Skroll::onUpdate() {
  if (TwoD) {
    glm::vec2 low = rec->offsetMin();
    // The start must lie whole steps from checkpos: from -20 at speed 5 it reaches 0 after four
    // frames.
    if (low.y != checkpos) {
      glm::vec2 high = rec->offsetMax();
      rec->setOffsetMin({low.x, low.y + speed});
      rec->setOffsetMax({high.x, high.y + speed});
    }
    return;
  }
  glm::vec3 p = transform().position();
  // This can end up to one step past 0: from -12 at speed 5 it stops at 3.
  if (p.x < 0) transform().setPosition({p.x + speed, p.y, p.z});
}

}  // namespace ashblade
