#pragma once
// Rewarded videos: watching one to its end pays 50 coins or the shop's helmet. Also shows plain
// videos that pay nothing. The offers are scene objects whose controls call ShowRewardAdCoin,
// ShowRewardAd and ShowAd; an offer is hidden once its reward is paid.

#include <string>

#include "platform/ads/ad_service.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace ashblade {

class NexaAds : public Component {
 public:
  /// The helmet reward has been granted (class-wide; saved as "BuyHelmet" by the shop).
  static bool& BuyHelmet();

  /// The coin offer.
  Ref<SceneObject> coin;
  /// The helmet offer.
  Ref<SceneObject> Head;
  std::string placementId_reaerdVideo = "rewardedVideo";
  std::string placementId_video = "video";
  /// Show a plain video as soon as the scene starts.
  bool isAd = false;
  /// The service's identifier of this game (seven digits); replaced on iOS and Android by the
  /// deployment's identifiers from the ad settings.
  std::string gameId;
  /// The kind of the latest rewarded request: true for coins, false for the helmet.
  bool IsCoin = false;

  void onStart() override;
  void onUpdate() override;

  void ShowAd();
  void ShowRewardAd();
  void ShowRewardAdCoin();

  /// A rewarded video closed. `coinReward` is the kind the video was requested for.
  void AdFinished(ShowResult result, bool coinReward);

  static void describe(TypeBuilder<NexaAds>& t);

 private:
  /// Waits until the placement is ready, then shows one video. `reward`: a rewarded video whose
  /// finish pays `coinReward` coins (true) or the helmet (false).
  Routine WaitForAd(bool reward, bool coinReward);
  AdService& service() const;
};

}  // namespace ashblade
