/*
 * Adds the ad and volume components to the runtime's type registry, each under its class name.
 */
#include "rewards/rewards_types.h"

#include "platform/runtime/runtime.h"
#include "rewards/nexa_ads.h"
#include "rewards/volume_change.h"

namespace ashblade {

void registerRewardsTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<NexaAds>("NexaAds");
  types.add<VolumeChange>("VolumeChange");
}

}  // namespace ashblade
