// The scripted service that game tests put in place of the real one.

#include <gtest/gtest.h>

#include "platform/ads/ad_system.h"
#include "platform/ads/scripted_ad_service.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Checks the ad service whose behaviour a test sets by hand: readiness, placement kinds and
// results go in, and the calls it received can be read back. A show stays pending until
// finishPending, and its callback then runs on the next frame with the next queued result, or
// Finished when none is left. The fixture's members are built in the order they are declared, so
// rt must stay ahead of ads; record() returns callbacks that append to results through the
// fixture.
struct AdScripted : ::testing::Test {
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  ScriptedAdService& ads = rt->system<AdSystem>()->setService(std::make_unique<ScriptedAdService>(rt->log()));
  std::vector<ShowResult> results;
  FinishCallback record() {
    return [this](ShowResult r) { results.push_back(r); };
  }
};

TEST_F(AdScripted, InstalledServiceIsTheOneTheGameReaches) {
  // Compares addresses, so it must be the very object that was installed.
  EXPECT_EQ(&rt->system<AdSystem>()->service(), &ads);
}

TEST_F(AdScripted, ReadinessAndContentAreWhatTheTestSets) {
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  EXPECT_EQ(ads.placementContent("rewardedVideo"), nullptr);
  ads.setReady("rewardedVideo", true);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  ASSERT_TRUE(ads.placementContent("rewardedVideo"));
  EXPECT_TRUE(ads.placementContent("rewardedVideo")->showable());
  EXPECT_FALSE(ads.isReady("video"));
  ads.setReady("rewardedVideo", false);
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  EXPECT_TRUE(ads.placementContent("rewardedVideo")) << "known, just not ready";
  // Setting a kind is enough to make a placement known, without any setReady.
  ads.setKind("video", PlacementKind::Other);
  ASSERT_TRUE(ads.placementContent("video"));
  EXPECT_FALSE(ads.placementContent("video")->showable());
  EXPECT_EQ(ads.placementContent("rewardedVideo")->placement, "rewardedVideo");
}

TEST_F(AdScripted, ScriptedResultsReachCallbacksInOrderOnTheFrameAfterFinishPending) {
  ads.setReady("rewardedVideo", true);
  ads.queueResult(ShowResult::Skipped);
  ads.queueResult(ShowResult::Failed);
  ads.show(ads.placementContent("rewardedVideo"), record());
  ads.show(ads.placementContent("rewardedVideo"), record());
  rt->runFrames(3);
  EXPECT_TRUE(results.empty()) << "a show stays pending until the test ends it";
  EXPECT_TRUE(ads.showing());
  ads.finishPending();
  // finishPending only ends the shows; the callbacks wait for the frame below.
  EXPECT_TRUE(results.empty()) << "not from inside finishPending";
  rt->frame();
  EXPECT_EQ(results, (std::vector{ShowResult::Skipped, ShowResult::Failed}));
  EXPECT_FALSE(ads.showing());

  ads.show(ads.placementContent("rewardedVideo"), record());  // nothing queued: Finished
  ads.finishPending();
  // Runs more frames than delivery needs, so a callback that was called twice would add a fourth
  // result.
  rt->runFrames(3);
  EXPECT_EQ(results, (std::vector{ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished}));
}

TEST_F(AdScripted, RecordsWhatTheGamePassed) {
  ads.setReady("video", true);
  ads.initialize("7654321", false);
  ads.show(ads.placementContent("video"));
  ads.show(ads.placementContent("video"), record());
  // A show without content is recorded too, under an empty placement name, and counts as pending
  // like the others.
  ads.show(nullptr, record());
  EXPECT_EQ(ads.initializeCalls(), (std::vector<ScriptedAdService::InitializeCall>{{"7654321", false}}));
  EXPECT_EQ(ads.shows(), (std::vector<ScriptedAdService::ShowCall>{{"video", false}, {"video", true}, {"", true}}));
  EXPECT_EQ(ads.pendingShows(), 3u);
  // One result for three shows: the first has no callback and leaves it in the queue, the second
  // takes Skipped, and the third finds the queue empty and gets Finished.
  ads.queueResult(ShowResult::Skipped);
  ads.finishPending();
  rt->frame();
  EXPECT_EQ(results, (std::vector{ShowResult::Skipped, ShowResult::Finished}))
      << "the show without callback takes no scripted result";
  EXPECT_EQ(ads.pendingShows(), 0u);
}

}  // namespace
}  // namespace ashblade
