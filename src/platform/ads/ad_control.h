#pragma once
// Sits on the scene objects that stand for the video overlay (the screen, Skip, Close), so that
// the runtime's pointer handling and input replays reach the overlay like any other press
// target. A press is passed to the ad system.

#include "platform/ads/ad_service.h"
#include "platform/scene/component.h"

namespace ashblade {

class AdSystem;

class AdControl : public Component {
 public:
  AdControl(AdSystem& system, OverlayControl control) : system_(system), control_(control) {}

  OverlayControl control() const { return control_; }
  void onPointerDown() override;

 private:
  AdSystem& system_;
  OverlayControl control_;
};

}  // namespace ashblade
