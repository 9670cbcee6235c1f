// Rewarded videos in the real shop scene, with a scripted ad service: a video watched to the
// end pays its reward, a skipped or failed one pays nothing, the helmet is granted once, and
// each video pays the reward it was requested for.

#include "flow/game_flow_fixture.h"
#include "platform/ads/ad_system.h"
#include "platform/ads/scripted_ad_service.h"
#include "platform/kit/kit_slot.h"
#include "rewards/nexa_ads.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

class NexaAdsTest : public GameFlowTest {
 protected:
  NexaAdsTest() : ads(rt->system<AdSystem>()->setService(std::make_unique<ScriptedAdService>(rt->log()))) {
    ads.setReady("rewardedVideo", true);
    ads.setReady("video", true);
  }

  void openShop(int coins = 0) {
    store().setInt("Coins", coins);
    startInShop();
  }
  /// The service ends the videos it shows; their finish callbacks come on the next frame.
  void finishVideos() {
    ads.finishPending();
    frames();
  }
  SceneObject& coinOffer() { return *rt->findByPath("ShopCanvas/Offers/Coin Offer"); }
  SceneObject& helmetOffer() { return *rt->findByPath("ShopCanvas/Offers/Helmet Offer"); }

  ScriptedAdService& ads;
};

TEST_F(NexaAdsTest, TheServiceStartsWithTheGamesIdentifierAndTestModeOff) {
  openShop();
  ASSERT_EQ(ads.initializeCalls().size(), 1u);
  EXPECT_EQ(ads.initializeCalls()[0], (ScriptedAdService::InitializeCall{"4820515", false}));
}

TEST_F(NexaAdsTest, AFinishedCoinVideoPaysFiftyStoresThemAndHidesTheOffer) {
  openShop(20);
  click("Coin Offer");
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0], (ScriptedAdService::ShowCall{"rewardedVideo", true}));
  EXPECT_EQ(coins().CollectedCoins(), 20) << "nothing before the video closes";
  finishVideos();
  EXPECT_EQ(coins().CollectedCoins(), 70);
  EXPECT_EQ(store().getInt("Coins"), 70);
  EXPECT_FALSE(coinOffer().activeSelf());
}

class UnfinishedAdVideo : public NexaAdsTest, public ::testing::WithParamInterface<ShowResult> {};

TEST_P(UnfinishedAdVideo, PaysNothingAndTheOffersStay) {
  openShop(20);
  ads.queueResult(GetParam());
  ads.queueResult(GetParam());
  click("Coin Offer");
  click("Helmet Offer");
  finishVideos();
  EXPECT_EQ(coins().CollectedCoins(), 20);
  EXPECT_EQ(store().getInt("Coins"), 20);
  EXPECT_FALSE(NexaAds::BuyHelmet());
  EXPECT_FALSE(shop().buy[KitSlots::Helmet]);
  EXPECT_TRUE(coinOffer().activeSelf());
  EXPECT_TRUE(helmetOffer().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Results, UnfinishedAdVideo, ::testing::Values(ShowResult::Skipped, ShowResult::Failed),
                         [](const auto& info) { return std::string(toString(info.param)); });

TEST_F(NexaAdsTest, TheHelmetIsGrantedOnceAndSavedWithItsSlot) {
  openShop();
  click("Helmet Offer");
  finishVideos();
  EXPECT_TRUE(NexaAds::BuyHelmet());
  EXPECT_TRUE(shop().buy[KitSlots::Helmet]);
  EXPECT_FALSE(helmetOffer().activeSelf());
  frames();
  EXPECT_EQ(store().getInt("BuyHelmet"), 1);
  EXPECT_EQ(store().getInt("Buy7"), 1);

  // A helmet video finished while the helmet is already earned changes nothing.
  rt->findByName("Ads")->getComponent<NexaAds>()->ShowRewardAd();
  finishVideos();
  EXPECT_EQ(ads.shows().size(), 2u);
  EXPECT_EQ(coins().CollectedCoins(), 0);
}

TEST_F(NexaAdsTest, EachVideoPaysTheRewardItWasRequestedFor) {
  // Both offers taken while the service is not ready yet: the helmet request comes after the
  // coin request, but the coin video still pays coins.
  ads.setReady("rewardedVideo", false);
  openShop();
  click("Coin Offer");
  click("Helmet Offer");
  ads.setReady("rewardedVideo", true);
  frames();
  ASSERT_EQ(ads.pendingShows(), 2u);
  finishVideos();
  EXPECT_EQ(coins().CollectedCoins(), 50);
  EXPECT_TRUE(NexaAds::BuyHelmet());
}

TEST_F(NexaAdsTest, TwoFinishedCoinVideosPayTwice) {
  openShop();
  NexaAds& ad = *rt->findByName("Ads")->getComponent<NexaAds>();
  ad.ShowRewardAdCoin();
  ad.ShowRewardAdCoin();
  finishVideos();
  EXPECT_EQ(coins().CollectedCoins(), 100) << "the hidden offer still exists, so the second video pays too";
}

TEST_F(NexaAdsTest, RequestsWaitForTheServiceWithoutALimit) {
  ads.setReady("rewardedVideo", false);
  openShop();
  click("Coin Offer");
  click("Coin Offer");
  frames(300);
  EXPECT_TRUE(ads.shows().empty());
  ads.setReady("rewardedVideo", true);
  frames();
  EXPECT_EQ(ads.shows().size(), 2u) << "both waiting requests show a video";
}

TEST_F(NexaAdsTest, APlainVideoPaysNothing) {
  openShop();
  rt->findByName("Ads")->getComponent<NexaAds>()->ShowAd();
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0], (ScriptedAdService::ShowCall{"video", false}));
  finishVideos();
  EXPECT_EQ(coins().CollectedCoins(), 0);
}

TEST_F(NexaAdsTest, AVideoOnSceneStartIsShownOnceTheServiceIsReady) {
  ads.setReady("video", false);
  start("CharacterEditorForGame");
  rt->findByName("Ads")->getComponent<NexaAds>()->isAd = true;
  frames(3);
  EXPECT_TRUE(ads.shows().empty());
  ads.setReady("video", true);
  frames();
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0].placement, "video");
}

TEST_F(NexaAdsTest, ContentThatIsNotAShowableAdIsNotShown) {
  ads.setKind("rewardedVideo", PlacementKind::Other);
  openShop();
  click("Coin Offer");
  EXPECT_TRUE(ads.shows().empty());
}

}  // namespace
}  // namespace ashblade
