#include "rewards/nexa_ads.h"

#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_system.h"
#include "platform/core/saturating.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "progress/character_editor.h"
#include "progress/stored_keys.h"

namespace ashblade {

namespace {
struct NexaAdsShared {
  bool BuyHelmet = false;
};
constexpr int kCoinReward = 50;
/// The helmet's shop slot.
constexpr std::size_t kHelmetSlot = 7;
}  // namespace

bool& NexaAds::BuyHelmet() { return classWide<NexaAdsShared>().BuyHelmet; }

AdService& NexaAds::service() const {
  AdSystem* ads = runtime().system<AdSystem>();
  if (!ads) throwMissingReference("AdSystem");
  return ads->service();
}

void NexaAds::onStart() {
  AdSystem* ads = runtime().system<AdSystem>();
  if (!ads) throwMissingReference("AdSystem");
  // iOS and Android use the deployment's identifiers; other platforms the configured one.
  if (auto id = ads->settings().gameIdFor(runtime().platform())) gameId = *id;
  ads->service().initialize(gameId, false);
  if (isAd) startRoutine(WaitForAd(false, false));
  if (BuyHelmet()) Head->setActive(false);
}

void NexaAds::onUpdate() {
  // The flag may be set elsewhere (the shop's load step).
  if (BuyHelmet() && Head->activeSelf()) Head->setActive(false);
}

void NexaAds::ShowAd() { startRoutine(WaitForAd(false, false)); }

void NexaAds::ShowRewardAd() {
  startRoutine(WaitForAd(true, false));
  IsCoin = false;
}

void NexaAds::ShowRewardAdCoin() {
  startRoutine(WaitForAd(true, true));
  IsCoin = true;
}

Routine NexaAds::WaitForAd(bool reward, bool coinReward) {
  const std::string placement = reward ? placementId_reaerdVideo : placementId_video;
  // No time limit: a service that never gets ready leaves this polling once per frame.
  while (!service().isReady(placement)) co_await NextFrame{};
  std::shared_ptr<const PlacementContent> content = service().placementContent(placement);
  if (!content || !content->showable()) co_return;
  if (!reward) {
    service().show(content);
    co_return;
  }
  // The service calls back on the frame thread; a component gone by then pays nothing, as its
  // offers went with it.
  service().show(content, [self = Ref<NexaAds>(this), coinReward](ShowResult result) {
    if (NexaAds* ads = self.get())
      ads->runtime().invoke(*ads, "AdFinished", [&] { ads->AdFinished(result, coinReward); });
  });
}

void NexaAds::AdFinished(ShowResult result, bool coinReward) {
  if (result != ShowResult::Finished) return;
  if (coinReward) {
    if (!coin) return;
    Ref<CoinsManager> coins = CoinsManager::Instance();
    coins->setCollectedCoins(saturatingAdd(coins->CollectedCoins(), kCoinReward));
    runtime().store().setInt(stored::Coins, coins->CollectedCoins());
    coin->setActive(false);
    return;
  }
  if (!Head || BuyHelmet()) return;
  BuyHelmet() = true;
  CharacterEditor::shared().me->buy.at(kHelmetSlot) = true;
  // Both flags are stored in this frame, so the earned helmet survives a kill right after the
  // video, whichever component's frame comes next.
  StoreValues& store = runtime().store();
  store.setInt(stored::BuyHelmet, 1);
  store.setInt(stored::buyFlag(static_cast<int>(kHelmetSlot)), 1);
  Head->setActive(false);
}

}  // namespace ashblade
