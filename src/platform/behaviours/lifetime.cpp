/*
 * Schedules the destruction once, at start, by passing the delay to the runtime.
 */
#include "platform/behaviours/lifetime.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

void Lifetime::onStart() { runtime().destroy(object(), seconds); }

}  // namespace ashblade
