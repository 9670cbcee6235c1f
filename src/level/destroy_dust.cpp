/*
 * Schedules its own removal at start, so the spawner need not track it.
 */
#include "level/destroy_dust.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

void DestroyDust::onStart() { runtime().destroy(object(), 0.1f); }

}  // namespace ashblade
