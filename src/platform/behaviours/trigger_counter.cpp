/*
 * Adds one per trigger entry and rewrites the text, if there is one.
 */
#include "platform/behaviours/trigger_counter.h"

namespace ashblade {

void TriggerCounter::onTriggerEnter(Collider& /*other*/) {
  ++count;
  show();
}

void TriggerCounter::show() {
  if (Text* t = display.get()) t->setText(label + std::to_string(count));
}

}  // namespace ashblade
