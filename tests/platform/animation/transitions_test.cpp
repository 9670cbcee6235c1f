// Transitions between states: triggers are consumed by the transition that takes them, bool
// conditions, any-state transitions before the state's own, exit times, and the current state and
// tag as game code sees them.

#include <gtest/gtest.h>

#include "platform/animation/animation_fixture.h"

namespace ashblade {
namespace {

using testing::AnimationTest;

struct AnimTriggers : AnimationTest {
  AnimTriggers() { animated("animation/triggers.json"); }
};

TEST_F(AnimTriggers, TriggerIsTakenByTheFirstTransitionOnly) {
  frames({0.1});
  ASSERT_EQ(state(), "Idle");
  animator->setTrigger("attack");
  EXPECT_TRUE(animator->getBool("attack"));
  frames({0.1});
  EXPECT_EQ(state(), "A");  // listed before the transition to B that wants the same trigger
  EXPECT_FALSE(animator->getBool("attack"));
  frames(5, 0.1);
  EXPECT_EQ(state(), "A");  // consumed: nothing else fires on it
}

TEST_F(AnimTriggers, UnusedTriggerStaysSetUntilATransitionTakesItOrItIsReset) {
  animator->setTrigger("back");  // no transition from Idle needs it
  frames(3, 0.1);
  EXPECT_TRUE(animator->getBool("back"));
  animator->setTrigger("attack");
  frames({0.1});
  EXPECT_EQ(state(), "A");
  frames({0.1});
  EXPECT_EQ(state(), "Idle");  // the waiting trigger took A back to Idle
  EXPECT_FALSE(animator->getBool("back"));

  animator->setTrigger("back");
  animator->resetTrigger("back");
  animator->setTrigger("attack");
  frames(3, 0.1);
  EXPECT_EQ(state(), "A");
}

TEST_F(AnimTriggers, UnknownParametersDoNothing) {
  animator->setTrigger("atack");
  animator->setBool("runing", true);
  animator->resetTrigger("nothing");
  frames(2, 0.1);
  EXPECT_EQ(state(), "Idle");
  EXPECT_FALSE(animator->getBool("atack"));
  EXPECT_TRUE(animator->getBool("grounded"));  // bool default from the file
}

TEST_F(AnimTriggers, BoolConditionsMustAllHold) {
  animator->setBool("running", true);
  animator->setBool("grounded", false);
  frames(2, 0.1);
  EXPECT_EQ(state(), "Idle");
  animator->setBool("grounded", true);
  frames({0.1});
  EXPECT_EQ(state(), "Run");
  EXPECT_TRUE(animator->hasTag("Move"));
  frames(3, 0.1);
  EXPECT_EQ(state(), "Run");  // bools are not consumed
  animator->setBool("running", false);
  frames({0.1});
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTriggers, AnyStateTransitionsComeFirstAndMayOnlyReenterWhenAllowed) {
  animator->setTrigger("hurt");  // Idle's own first transition wants it too
  frames({0.1});
  EXPECT_EQ(state(), "Hurt");
  EXPECT_EQ(animator->currentTag(), "Torvo_Damage");

  frames(2, 0.1);
  const double before = animator->currentState().normalizedTime;
  animator->setTrigger("hurt");
  frames({0.1});
  EXPECT_EQ(state(), "Hurt");
  EXPECT_GT(animator->currentState().normalizedTime, before);  // not re-entered
  EXPECT_TRUE(animator->getBool("hurt"));                     // and so not consumed
  animator->resetTrigger("hurt");

  animator->setTrigger("stagger");  // this one may re-enter
  frames({0.1});
  EXPECT_EQ(state(), "Hurt");
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.1, 1e-6);  // restarted, then advanced 0.1 of 1 s
  EXPECT_FALSE(animator->getBool("stagger"));
}

// Game code that sets a trigger in its update and reads the tag in its late update.
class TagReader : public Component {
 public:
  Animator* animator = nullptr;
  bool press = false;
  std::vector<std::string> lateTags;
  void onUpdate() override {
    if (press) animator->setTrigger("hurt");
    press = false;
  }
  void onLateUpdate() override { lateTags.emplace_back(animator->currentTag()); }
};

TEST_F(AnimTriggers, NewTagIsSeenInTheFrameTheStateIsEntered) {
  TagReader& reader = rt->createObject("Game").addComponent<TagReader>();
  reader.animator = animator;
  frames({0.1});
  reader.press = true;
  frames({0.1});
  EXPECT_EQ(reader.lateTags, (std::vector<std::string>{"Idle", "Torvo_Damage"}));
}

TEST_F(AnimTriggers, PlaySwitchesAtOnceAndRejectsUnknownStates) {
  frames({0.1});
  EXPECT_TRUE(animator->play("Run"));
  EXPECT_TRUE(animator->hasTag("Move"));
  EXPECT_EQ(animator->currentState().normalizedTime, 0);
  EXPECT_FALSE(animator->play("Flying"));
  EXPECT_EQ(state(), "Run");
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "has no state \"Flying\""), 1u);
}

struct AnimExitTime : AnimationTest {
  AnimExitTime() { animated("animation/moves.json"); }
  std::vector<std::string> statesOver(int count) {
    std::vector<std::string> seen;
    for (int i = 0; i < count; ++i) {
      frames({0.125});
      seen.push_back(state());
    }
    return seen;
  }
};

TEST_F(AnimExitTime, OnceThroughThenBack) {
  animator->setTrigger("attack");
  // The swing lasts 0.5 s; its end is seen by the pass after the one that reaches it.
  EXPECT_EQ(statesOver(6), (std::vector<std::string>{"Swing", "Swing", "Swing", "Swing", "Idle", "Idle"}));
}

TEST_F(AnimExitTime, ConditionWithExitTimeWaitsForTheWindow) {
  animator->setTrigger("attack");
  frames({0.125});
  ASSERT_EQ(state(), "Swing");
  animator->setTrigger("attack");  // pressed early in the swing: kept until the window opens
  frames({0.125});
  EXPECT_EQ(state(), "Swing");
  EXPECT_TRUE(animator->getBool("attack"));
  frames({0.125});  // normalized time 0.5 reached
  EXPECT_EQ(state(), "Combo");
  EXPECT_FALSE(animator->getBool("attack"));
}

TEST_F(AnimExitTime, LoopingClipExitsAfterItsPasses) {
  animator->play("Combo");
  frames(7, 0.125);  // 0.875 s = 1.75 passes of the 0.5 s spin
  EXPECT_EQ(state(), "Combo");
  frames(2, 0.125);
  EXPECT_EQ(state(), "Idle");
}

}  // namespace
}  // namespace ashblade
