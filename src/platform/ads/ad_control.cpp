/*
 * Passes a press on, with the control fixed at construction.
 */
#include "platform/ads/ad_control.h"

#include "platform/ads/ad_system.h"

namespace ashblade {

void AdControl::onPointerDown() { system_.press(control_); }

}  // namespace ashblade
