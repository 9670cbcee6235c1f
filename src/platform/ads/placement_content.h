#pragma once
// What an ad service offers for one placement. Game code shows it only when it is a showable ad;
// other kinds (promotions the service may list) cannot be shown as a video.

#include <string>

namespace ashblade {

enum class PlacementKind { ShowableAd, Other };

struct PlacementContent {
  /// Placement name, e.g. "rewardedVideo".
  std::string placement;
  PlacementKind kind = PlacementKind::ShowableAd;
  /// Watching it to the end earns a reward.
  bool rewarded = false;

  bool showable() const { return kind == PlacementKind::ShowableAd; }
};

}  // namespace ashblade
