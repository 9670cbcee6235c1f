/*
 * Scales the turn by the frame's time: 90 degrees per second over 0.1 s gives 9.
 */
#include "platform/behaviours/rotator.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

void Rotator::onUpdate() { transform().rotate(degreesPerSecond * runtime().time().deltaTime()); }

}  // namespace ashblade
