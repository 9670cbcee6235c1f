/*
 * Registers the video reward and volume components and lists the members content can reach.
 * Settings are bound as plain fields and actions as methods called by name.
 */
#include "game/rewards_types.h"

#include "platform/audio/mixer_ref_codec.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "rewards/nexa_ads.h"
#include "rewards/volume_change.h"

namespace ashblade {

void registerRewardsTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<NexaAds>("NexaAds");
  types.add<VolumeChange>("VolumeChange");
}

// The strings repeat the members' spelling exactly, placementId_reaerdVideo included; altering one
// cuts off content that uses it.
void NexaAds::describe(TypeBuilder<NexaAds>& t) {
  t.field("coin", &NexaAds::coin)
      .field("Head", &NexaAds::Head)
      .field("placementId_reaerdVideo", &NexaAds::placementId_reaerdVideo)
      .field("placementId_video", &NexaAds::placementId_video)
      .field("isAd", &NexaAds::isAd)
      .field("gameId", &NexaAds::gameId)
      .field("IsCoin", &NexaAds::IsCoin)
      .method("ShowAd", &NexaAds::ShowAd)
      .method("ShowRewardAd", &NexaAds::ShowRewardAd)
      .method("ShowRewardAdCoin", &NexaAds::ShowRewardAdCoin);
}

// The sliders' state and the mixer are fields written directly, so filling them in does not run
// SetMaster or SetMusic; those run only when called.
void VolumeChange::describe(TypeBuilder<VolumeChange>& t) {
  t.field("mixer", &VolumeChange::mixer)
      .field("Master", &VolumeChange::Master)
      .field("Music", &VolumeChange::Music)
      .field("SaveVolumMAster", &VolumeChange::SaveVolumMAster)
      .field("SaveVolumMusic", &VolumeChange::SaveVolumMusic)
      .method("SetMaster", &VolumeChange::SetMaster)
      .method("SetMusic", &VolumeChange::SetMusic);
}

}  // namespace ashblade
