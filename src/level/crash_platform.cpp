/*
 * Shifts along the world's Y axis, so a rotated platform still sinks straight down.
 */
#include "level/crash_platform.h"

#include "platform/physics/collider.h"

namespace ashblade {

void CrashPlatform::onTriggerStay(Collider& other) {
  if (other.object().compareTag("Player")) transform().translate({0, -0.008f, 0}, Space::World);
}

}  // namespace ashblade
