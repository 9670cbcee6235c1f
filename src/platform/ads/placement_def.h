#pragma once
// How the simulated service plays one placement's video (one entry of ads.json "placements").

#include <string>

#include "platform/ads/placement_content.h"

namespace ashblade {

struct PlacementDef {
  /// Placement name the game asks for, e.g. "rewardedVideo".
  std::string name;
  /// Length of the video, real seconds. Default 5.
  float videoSeconds = 5;
  /// The viewer may end it early with Skip (result Skipped). Default true.
  bool skippable = true;
  /// Real (unscaled) seconds after initialize until the video is loaded and can be shown.
  /// Default 1.
  float readySeconds = 1;
  /// Watching to the end earns a reward: the countdown reads "Reward in N". Default false.
  bool rewarded = false;
  /// The sentence over the video; empty: one that says whether it pays a reward.
  std::string title;
  /// Showable ad (default) or another kind of content, which cannot be shown.
  PlacementKind kind = PlacementKind::ShowableAd;
};

}  // namespace ashblade
