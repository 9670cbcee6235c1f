// The simulated video service as the game meets it: through AdSystem, in a headless runtime
// driven frame by frame.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ads/ad_system.h"
#include "platform/ads/simulated_ad_service.h"
#include "platform/ads/video_layout.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"
#include "recording_painter.h"

namespace ashblade {
namespace {

// Drives the simulated service through the life of a video: initialize, wait until the placement
// is ready, show, play, then skip or close, with the result handed to the callback during a frame.
// The placements have fixed timings, so the fixture's helpers can step in frames of a tenth of a
// second and know what to expect. Input is queued and acts when the next frame runs, and the
// overlay is painted into a RecordingPainter, from which tests read countdowns and button boxes.
// ready() must come before showNow(), because showing a placement that has not loaded fails.
AdSettings testSettings() {
  AdSettings s;
  s.placements = {
      {.name = "rewardedVideo", .videoSeconds = 5, .skippable = true, .readySeconds = 1, .rewarded = true},
      {.name = "video", .videoSeconds = 2, .skippable = false, .readySeconds = 0.5f},
      {.name = "promo", .readySeconds = 0, .kind = PlacementKind::Other},
  };
  return s;
}

struct AdSimulated : ::testing::Test {
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  AdSystem& system = *rt->system<AdSystem>();
  SimulatedAdService& ads = system.setService(std::make_unique<SimulatedAdService>(testSettings(), rt->log()));
  std::vector<std::pair<std::string, ShowResult>> results;

  // The label is captured by value because the callback runs on a later frame, when the caller's
  // string may be gone.
  FinishCallback recordAs(std::string label) {
    return [this, label](ShowResult r) { results.emplace_back(label, r); };
  }
  void seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: seconds(4.9) runs 49 frames.
    for (int i = 0, n = static_cast<int>(s * 10 + 0.5); i < n; ++i) rt->frame(0.1);
  }
  void ready() {
    ads.initialize("1234567", false);
    // Just past the longest delay in testSettings, 1 second, so every placement's delay has run
    // out.
    seconds(1.1);
  }
  /// Shows a placement and runs the frame on which it appears.
  void showNow(const std::string& placement, const std::string& label) {
    // A show only takes effect on a frame, so without the one below nothing would be on screen
    // yet.
    ads.show(ads.placementContent(placement), recordAs(label));
    rt->frame(0.1);
  }
  // A whole tap, down and up, within one frame of 0.1 seconds; that time also counts towards the
  // video.
  void press(glm::vec2 point) {
    rt->input().queue(InputEvent::pointerDownAt(point));
    rt->input().queue(InputEvent::pointerUpAt(point));
    rt->frame(0.1);
  }
  void key(int code) {
    rt->input().queue(InputEvent::keyDown(code));
    rt->input().queue(InputEvent::keyUp(code));
    rt->frame(0.1);
  }
  // Paints without running a frame, so looking at the overlay does not move the video on.
  testing::RecordingPainter drawn() {
    testing::RecordingPainter p;
    system.drawOverlay(p);
    return p;
  }
  Rect buttonOnScreen(const std::string& label) {
    auto box = drawn().textBox(label);
    EXPECT_TRUE(box) << label << " is not drawn";
    // When the button is missing, the EXPECT has already failed the test; the empty box only
    // avoids reading an optional that holds nothing.
    return box.value_or(Rect{});
  }
  using Results = std::vector<std::pair<std::string, ShowResult>>;
};

TEST_F(AdSimulated, PlacementsBecomeReadyAfterTheirDelayInRealTime) {
  EXPECT_FALSE(ads.isReady("video")) << "nothing is ready before initialize";
  ads.initialize("1234567", false);
  rt->time().setTimeScale(0);  // a paused game still loads videos
  // The checks fall at 0.3, 0.7 and 1.1 seconds: before both delays, between the 0.5 of "video"
  // and the 1 of "rewardedVideo", and after both.
  seconds(0.3);
  EXPECT_FALSE(ads.isReady("video"));
  seconds(0.4);
  EXPECT_TRUE(ads.isReady("video"));
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  seconds(0.4);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_FALSE(ads.isReady("nonexistent"));

  ads.initialize("1234567", false);  // the next scene starts: what loaded stays loaded
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  ads.initialize("7654321", false);  // another game: loads afresh
  EXPECT_FALSE(ads.isReady("video"));
}

TEST_F(AdSimulated, MalformedGameIdentifierIsRefusedAndNothingLoads) {
  testing::ExpectErrorLog expected("not seven decimal digits");
  for (const char* id : {"", "123456", "12345678", "12a4567"}) {
    ads.initialize(id, false);
    // Longer than either delay, so a placement that is not ready shows the refusal and not too
    // short a wait.
    seconds(1.5);
    EXPECT_FALSE(ads.initialized()) << id;
    EXPECT_FALSE(ads.isReady("video")) << id;
  }
  // One error for each of the four identifiers: empty, too short, too long, and seven characters
  // with a letter among them.
  EXPECT_EQ(rt->log().count(LogLevel::Error, "not seven decimal digits"), 4u);
}

TEST_F(AdSimulated, PlacementContentCarriesKindAndIsNullForUnknownPlacements) {
  auto rewarded = ads.placementContent("rewardedVideo");
  ASSERT_TRUE(rewarded);
  EXPECT_TRUE(rewarded->showable());
  EXPECT_TRUE(rewarded->rewarded);
  ASSERT_TRUE(ads.placementContent("promo"));
  EXPECT_FALSE(ads.placementContent("promo")->showable());
  // Placement names are case-sensitive: this one differs only in its small v.
  EXPECT_EQ(ads.placementContent("rewardedvideo"), nullptr);
  EXPECT_EQ(ads.placementContent(""), nullptr);
}

TEST_F(AdSimulated, WatchedToTheEndAndClosedFinishesOnce) {
  ready();
  showNow("rewardedVideo", "a");
  EXPECT_TRUE(ads.showing());
  // 4.9 and then 5.1 seconds after the video appeared, one frame on either side of its length of
  // 5.
  seconds(4.9);
  EXPECT_FALSE(drawn().drew("Close")) << "still playing";
  seconds(0.2);
  EXPECT_TRUE(drawn().drew("Close"));
  seconds(3);
  EXPECT_TRUE(results.empty()) << "the end card waits for Close";
  press(buttonOnScreen("Close").center());
  EXPECT_EQ(results, (Results{{"a", ShowResult::Finished}}));
  EXPECT_FALSE(ads.showing());
  // More frames after the close, to catch a callback that is called again.
  seconds(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdSimulated, SkipControlSkipsOnceAndOtherPressesAreSwallowed) {
  ready();
  showNow("rewardedVideo", "a");
  seconds(1);
  Rect skip = buttonOnScreen("Skip");
  // A corner, the middle of the picture, and a point one unit left of the Skip button, which tests
  // the button's edge.
  for (glm::vec2 p : {glm::vec2{5, 5}, glm::vec2{640, 300}, glm::vec2{skip.x - 1, skip.y + 1}}) {
    EXPECT_EQ(system.pick(p), rt->findByName("AdVideo").get()) << "the game below must not get the press";
    press(p);
  }
  EXPECT_TRUE(results.empty());
  press(skip.center());
  press(skip.center());  // a second tap lands on the game again, not on a finished video
  EXPECT_EQ(results, (Results{{"a", ShowResult::Skipped}}));
  // With the video gone, the overlay no longer claims presses, so they reach the game again.
  EXPECT_EQ(system.pick({640, 300}), nullptr);
  EXPECT_FALSE(rt->findByName("AdVideo")) << "overlay objects are inactive without a video";
}

TEST_F(AdSimulated, EscapeSkipsWhilePlayingAndClosesOnTheEndCard) {
  ready();
  // Calls show directly instead of showNow, so that Escape arrives on the very frame on which the
  // video appears.
  ads.show(ads.placementContent("rewardedVideo"), recordAs("skipped"));
  key(KeyCode::Escape);  // pressed before the video was on screen: meant for the game
  EXPECT_TRUE(ads.showing());
  key(KeyCode::Escape);
  showNow("rewardedVideo", "finished");
  // Past the 5 seconds of the video, so the same key now closes the end card and reports Finished
  // instead of Skipped.
  seconds(5.1);
  key(KeyCode::Escape);
  EXPECT_EQ(results, (Results{{"skipped", ShowResult::Skipped}, {"finished", ShowResult::Finished}}));
}

TEST_F(AdSimulated, UnskippableVideoIgnoresSkipAttemptsUntilItEnds) {
  ready();
  showNow("video", "v");
  EXPECT_FALSE(drawn().drew("Skip"));
  key(KeyCode::Escape);
  // No Skip is drawn, so its box cannot be read from the painter; the layout tells where the
  // button would be.
  press(VideoLayout::of(rt->screen()).button.center());
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(ads.showing());
  seconds(2);
  press(buttonOnScreen("Close").center());
  EXPECT_EQ(results, (Results{{"v", ShowResult::Finished}}));
}

TEST_F(AdSimulated, ReplayedPressesReachTheOverlayByName) {
  ready();
  showNow("rewardedVideo", "a");
  // The event names the overlay object instead of a point, and the press alone is enough, with no
  // release.
  rt->input().queue(InputEvent::pointerDown("AdVideoSkip"));
  rt->frame(0.1);
  EXPECT_EQ(results, (Results{{"a", ShowResult::Skipped}}));
}

TEST_F(AdSimulated, ShowsThatCannotPlayFailOnTheNextFrame) {
  struct Case {
    const char* why;
    bool initialize;
    double wait;
    const char* placement;  // nullptr: no content
  };
  // Each case has one reason to fail. "promo" has no delay and still waits 2 seconds, so only its
  // kind can stop it, while "rewardedVideo" is asked for after 0.2 of its 1 second.
  for (const Case& c : {Case{"before initialize", false, 2, "video"}, Case{"before ready", true, 0.2, "rewardedVideo"},
                        Case{"not a showable ad", true, 2, "promo"}, Case{"no content", true, 2, nullptr}}) {
    SCOPED_TRACE(c.why);
    // A new runtime for each case, since an initialize from an earlier one would carry over.
    auto fresh = testing::makeRuntime({.installGame = false});
    auto& service =
        fresh->system<AdSystem>()->setService(std::make_unique<SimulatedAdService>(testSettings(), fresh->log()));
    if (c.initialize) service.initialize("1234567", false);
    for (int i = 0; i < static_cast<int>(c.wait * 10); ++i) fresh->frame(0.1);
    int calls = 0;
    ShowResult got{};
    // The callback holds references to calls and got, so the frames that run it must come while
    // both are in scope.
    service.show(c.placement ? service.placementContent(c.placement) : nullptr, [&](ShowResult r) {
      ++calls;
      got = r;
    });
    EXPECT_EQ(calls, 0) << "never from inside show";
    EXPECT_FALSE(service.showing());
    fresh->runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, ShowResult::Failed);
  }
}

TEST_F(AdSimulated, ContentFromAnotherServiceFails) {
  ready();
  // Content made by hand for a placement that testSettings does not have; having a content object
  // is not enough to play.
  auto foreign = std::make_shared<const PlacementContent>(PlacementContent{"interstitial"});
  ads.show(foreign, recordAs("x"));
  rt->frame(0.1);
  EXPECT_EQ(results, (Results{{"x", ShowResult::Failed}}));
}

TEST_F(AdSimulated, ShowWithoutCallbackPlaysAndReportsNothing) {
  ready();
  ads.show(ads.placementContent("rewardedVideo"));
  rt->frame(0.1);
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(drawn().drew("Reward in 5"));
  press(buttonOnScreen("Skip").center());
  EXPECT_FALSE(ads.showing());
  ads.show(ads.placementContent("promo"));  // fails quietly
  seconds(1);
  EXPECT_FALSE(ads.showing());
  // With no callback to tell, the failed show leaves a trace only as a single warning in the log.
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "\"promo\" not shown"), 1u);
}

TEST_F(AdSimulated, SecondVideoQueuesBehindTheFirstAndCallbacksArriveInOrder) {
  ready();
  ads.show(ads.placementContent("rewardedVideo"), recordAs("first"));
  ads.show(ads.placementContent("video"), recordAs("second"));
  rt->frame(0.1);
  EXPECT_EQ(ads.current()->def.name, "rewardedVideo");
  // Counts the waiting videos only, not the one on screen.
  EXPECT_EQ(ads.queued(), 1u);
  seconds(1);
  press(buttonOnScreen("Skip").center());
  EXPECT_EQ(results, (Results{{"first", ShowResult::Skipped}}));
  ASSERT_TRUE(ads.current());
  EXPECT_EQ(ads.current()->def.name, "video");
  // The second video's clock did not run during the first: it still has its full 2 seconds. It
  // earns no reward, so the text is "Ends in" and not "Reward in".
  EXPECT_TRUE(drawn().drew("Ends in 2")) << "the second starts from its beginning";
  seconds(2.1);
  press(buttonOnScreen("Close").center());
  EXPECT_EQ(results, (Results{{"first", ShowResult::Skipped}, {"second", ShowResult::Finished}}));
}

TEST_F(AdSimulated, ThrowingCallbackIsLoggedAndLaterCallbacksStillArrive) {
  testing::ExpectErrorLog expected("hero is gone");
  ready();
  // Null content gives a Failed callback on the next frame without playing a video. Both callbacks
  // are due on the same frame, so the exception must be caught around each call for the second to
  // arrive.
  ads.show(nullptr, [](ShowResult) { throw std::runtime_error("hero is gone"); });
  ads.show(nullptr, recordAs("after"));
  rt->frame(0.1);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "hero is gone"), 1u);
  EXPECT_EQ(results, (Results{{"after", ShowResult::Failed}}));
}

TEST_F(AdSimulated, OverlayCountsDownInRealTimeAndAnimates) {
  ready();
  rt->time().setTimeScale(0);  // games pause under a video
  showNow("rewardedVideo", "a");
  auto start = drawn();
  ASSERT_FALSE(start.rects.empty());
  // The first rectangle must be the full-screen one, as anything painted before it would be
  // covered.
  EXPECT_EQ(start.rects.front().first, (Rect{0, 0, 1280, 592})) << "covers the whole screen first";
  EXPECT_TRUE(start.drew("Watch to the end for your reward")) << "a sentence, not the placement's name";
  EXPECT_TRUE(start.drew("Reward in 5"));
  seconds(2.5);
  auto later = drawn();
  // The countdown rounds up: about 2.5 of the 5 seconds are left, which reads as 3.
  EXPECT_TRUE(later.drew("Reward in 3"));
  EXPECT_TRUE(later.drew("Skip"));
  EXPECT_NE(later.rects, start.rects) << "the picture moves";
  // Brings the total to 5.1 seconds, just past the end, so the end card has replaced the
  // countdown.
  seconds(2.6);
  auto end = drawn();
  EXPECT_TRUE(end.drew("Reward earned"));
  EXPECT_TRUE(end.drew("Close"));
  EXPECT_FALSE(end.drew("Skip"));
}

TEST_F(AdSimulated, OverlayFollowsTheScreenSize) {
  ready();
  // Changed before the video is shown. The press below then proves that the button is hit where it
  // is drawn at this size, and not where it would be on the default screen.
  rt->screen() = {800, 480};
  showNow("rewardedVideo", "a");
  Rect skip = buttonOnScreen("Skip");
  EXPECT_LE(skip.x + skip.w, 800);
  EXPECT_LE(skip.y + skip.h, 480);
  press(skip.center());
  EXPECT_EQ(results, (Results{{"a", ShowResult::Skipped}}));
}

TEST(AdSystemDefaults, SimulatedServiceOverShippedSettingsPlaysARewardedVideo) {
  auto rt = testing::makeRuntime({.installGame = false});
  AdSystem* system = rt->system<AdSystem>();
  ASSERT_TRUE(system);
  const PlacementDef* def = system->settings().placement("rewardedVideo");
  ASSERT_TRUE(def);
  AdService& ads = system->service();
  ads.initialize("1234567", false);
  // The wait is worked out from the shipped settings, so new timings there do not break the test.
  // It allows 61 frames for each second and two more: a delay of 1 second gives 63 frames.
  rt->runFrames(static_cast<int>(def->readySeconds * 61) + 2);
  ASSERT_TRUE(ads.isReady("rewardedVideo"));
  // Starts as Failed, so Finished can only have come from the callback.
  ShowResult got = ShowResult::Failed;
  ads.show(ads.placementContent("rewardedVideo"), [&](ShowResult r) { got = r; });
  rt->runFrames(static_cast<int>(def->videoSeconds * 61) + 2);
  // Escape closes the end card only once the video is over, which is why the frames above must
  // cover its whole length.
  rt->input().queue(InputEvent::keyDown(KeyCode::Escape));
  rt->frame();
  EXPECT_EQ(got, ShowResult::Finished);
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace ashblade
