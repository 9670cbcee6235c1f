// Clip events call the named operation on the animated object once per pass of the clip: on a
// looping clip's every pass (however many one frame spans), at time 0 of a state just entered,
// and only once on a clip that does not loop.

#include <gtest/gtest.h>

#include <map>

#include "platform/animation/animation_fixture.h"

namespace ashblade {
namespace {

using testing::AnimationTest;

struct EventCase {
  const char* name;
  const char* startState;  // played before the first frame; empty: the default state
  float speed;
  float timeScale;
  std::vector<double> frames;  // real seconds of each frame
  std::map<std::string, int> expected;
};

class AnimClipEventTable : public AnimationTest, public ::testing::WithParamInterface<EventCase> {};

// The looping clip lasts 1 s with events at 0 (AtStart) and 0.5 (AtHalf); the once clip lasts
// 1 s with events at 0 (OnceStart) and 1 (OnceEnd).
const EventCase kEventCases[] = {
    {"StartEventOnEntry", "", 1, 1, {0.01}, {{"AtStart", 1}, {"AtHalf", 0}}},
    {"HalfReachedExactly", "", 1, 1, {0.25, 0.25}, {{"AtStart", 1}, {"AtHalf", 1}}},
    {"LoopingOverSeveralPasses", "", 1, 1, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
     {{"AtStart", 3}, {"AtHalf", 2}}},  // 2.25 s: starts at 0, 1, 2; halves at 0.5, 1.5
    {"OneFrameSpanningTwoPasses", "", 8, 1, {0.25}, {{"AtStart", 3}, {"AtHalf", 2}}},  // 0 .. 2 s at once
    {"LongFramesAfterTheFirst", "", 4, 1, {0.0625, 0.25, 0.25}, {{"AtStart", 3}, {"AtHalf", 2}}},  // to 2.25 s
    {"NonLoopingFiresOnce", "Once", 1, 1, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
     {{"OnceStart", 1}, {"OnceEnd", 1}, {"AtStart", 0}}},
    {"NonLoopingInOneLongFrame", "Once", 4, 1, {0.25, 0.25, 0.25}, {{"OnceStart", 1}, {"OnceEnd", 1}}},
    {"PausedGameAllButFreezes", "", 1, 1e-5f, std::vector<double>(100, 1.0 / 61), {{"AtStart", 1}, {"AtHalf", 0}}},
    {"ZeroSpeedStillEntersTheState", "", 0, 1, {0.25, 0.25, 0.25}, {{"AtStart", 1}, {"AtHalf", 0}}},
};

TEST_P(AnimClipEventTable, EachEventOncePerPass) {
  const EventCase& c = GetParam();
  animated("animation/events.json");
  animator->speed = c.speed;
  if (*c.startState) {
    ASSERT_TRUE(animator->play(c.startState));
  }
  rt->time().setTimeScale(c.timeScale);
  for (double s : c.frames) rt->frame(s);
  for (const auto& [op, n] : c.expected) EXPECT_EQ(probe->count(op), n) << op;
}

INSTANTIATE_TEST_SUITE_P(Animation, AnimClipEventTable, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnimClipEvents : AnimationTest {
  AnimClipEvents() { animated("animation/events.json"); }
};

TEST_F(AnimClipEvents, EventsOfOnePassComeInTimeOrder) {
  frames(5, 0.25);  // 0 .. 1.25 s
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"AtStart", "AtHalf", "AtStart"}));
}

TEST_F(AnimClipEvents, EventAtTimeZeroSeesTheStateJustEntered) {
  frames({0.1});
  animator->setTrigger("go");
  frames({0.1});
  ASSERT_EQ(probe->count("OnceStart"), 1);
  EXPECT_EQ(probe->tagsSeen.back(), "Once");
}

TEST_F(AnimClipEvents, EventThatSwitchesStateEndsTheOldClipsEvents) {
  animator->play("Switch");
  frames({0.5});  // passes 0.25 (BackToIdle, then Hit) and 0.5 (Hit) of the old clip
  EXPECT_EQ(probe->count("BackToIdle"), 1);
  EXPECT_EQ(probe->count("Hit"), 0);
  EXPECT_EQ(state(), "Idle");
  frames({0.01});
  EXPECT_EQ(probe->count("AtStart"), 1);  // Idle's own start event, in the next pass
}

// A clip event no component receives, or a parameter the controller lacks, is a content fault
// worth one warning per Animator and name, not one per frame.
TEST_F(AnimClipEvents, EventNoComponentReceivesAndAMissingParameterAreWarnedOncePerAnimatorAndName) {
  animator->play("Quiet");
  for (int i = 0; i < 3; ++i) {
    animator->setBool("runing", true);
    animator->setTrigger("go");  // one it has
    frames(1, 0.25);
  }
  EXPECT_EQ(probe->count("Hit"), 2);  // the event beside the unreceived one still runs
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "\"NobodyHasThis\""), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "no parameter \"runing\""), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Warning), 2u);

  Animator* first = animator;
  animated("animation/events.json", "Second");  // another Animator warns for itself
  animator->play("Quiet");
  animator->setBool("runing", true);
  first->setBool("runing", true);
  frames(2, 0.25);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "on \"Second\": animation/events.json: no component"), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "on \"Second\": animation/events.json has no parameter"), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace ashblade
