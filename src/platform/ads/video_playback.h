#pragma once
// One video on the simulated service's screen, or waiting for its turn: its clock, and which
// controls it offers. It plays for its placement's length, then waits on an end card for Close.

#include <memory>

#include "platform/ads/ad_service.h"
#include "platform/ads/placement_def.h"

namespace ashblade {

struct VideoPlayback {
  std::shared_ptr<const PlacementContent> content;
  FinishCallback onFinish;  // may be empty
  PlacementDef def;
  /// Real seconds it has been on screen.
  double elapsed = 0;
  /// Drawn at least once (time counts, and the back key applies, from the frame after it appears).
  bool onScreen = false;

  bool ended() const { return elapsed >= def.videoSeconds; }
  bool canSkip() const { return def.skippable && !ended(); }
  /// Whole seconds left, rounded up: the countdown shows 5, 4, ..., 1, then the end card.
  int secondsLeft() const;
};

}  // namespace ashblade
