/*
 * Finds the outline once at start, then rewrites its green each frame: 0.5 at 1.5 s.
 */
#include "level/color_change.h"

#include "level/ping_pong.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void ColorChange::onStart() { oLine = getComponent<Outline>(); }

void ColorChange::onUpdate() {
  Color c = oLine->effectColor();
  c.g = pingPong(runtime().time().time(), 1);
  oLine->setEffectColor(c);
}

}  // namespace ashblade
