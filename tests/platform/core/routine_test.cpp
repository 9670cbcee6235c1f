// Timed routines: straight code across frames, waits in scaled time, owned by their component.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/routine/routine.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

class Protected : public Component {
 public:
  bool isAttack = false;
  int health = 100;
  float isAttackTime = 0.5f;
  int steps = 0;

  // The shape of a damage routine: guard, change, wait, undo.
  Routine TakeDamage() {
    // A second call during protection ends before it touches health, so overlapping hits cost 10
    // once.
    if (isAttack) co_return;
    health -= 10;
    isAttack = true;
    co_await WaitSeconds{isAttackTime};
    isAttack = false;
  }
  Routine counter() {
    // The loop never ends by itself. The wait in its body hands control back each frame, and
    // without it startRoutine() would not return.
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
};

struct RoutineTest : ::testing::Test {
  // Members are initialised in declaration order, and p is created through rt, so rt must stay
  // first.
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  Protected& p = rt->createObject("Hero").addComponent<Protected>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt->frame(0.1);
  }
};

TEST_F(RoutineTest, WaitSecondsHoldsProtectionForItsDuration) {
  p.startRoutine(p.TakeDamage());
  p.startRoutine(p.TakeDamage());  // during protection: ends at once
  // The routine runs up to its first wait inside startRoutine(), so health has already changed
  // with no frame run.
  EXPECT_EQ(p.health, 90);
  EXPECT_TRUE(p.isAttack);
  frames(4);  // 0.4 s
  EXPECT_TRUE(p.isAttack);
  // Two more frames bring the wait to 0.6 s. Going from 0.4 to 0.6 avoids testing at exactly 0.5,
  // where rounding of the summed 0.1 s frames would decide.
  frames(2);
  EXPECT_FALSE(p.isAttack);
}

TEST_F(RoutineTest, ZeroWaitEndsOnTheNextFrame) {
  p.isAttackTime = 0;
  p.startRoutine(p.TakeDamage());
  // Even a wait of zero suspends the routine, so protection is still on until a frame has run.
  EXPECT_TRUE(p.isAttack);
  frames(1);
  EXPECT_FALSE(p.isAttack);
}

// Starts a routine from a frame callback and notes the frame in which its wait ends.
class Starter : public Component {
 public:
  enum class Wait { NextFrame, ZeroSeconds };
  Wait wait = Wait::NextFrame;
  bool fromPhysicsStep = false;
  bool started = false;
  // The value -1 means "not yet"; the test checks startedIn first so that two unset values cannot
  // pass for a result.
  std::int64_t startedIn = -1, resumedIn = -1;
  void onFixedUpdate() override {
    if (fromPhysicsStep) start();
  }
  void onUpdate() override {
    if (!fromPhysicsStep) start();
  }

 private:
  void start() {
    // The callbacks come again in later frames and steps, so the flag keeps the routine to a
    // single start.
    if (started) return;
    started = true;
    startedIn = runtime().time().frameCount();
    startRoutine(run());
  }
  Routine run() {
    if (wait == Wait::NextFrame) co_await NextFrame{};
    else co_await WaitSeconds{0};
    resumedIn = runtime().time().frameCount();
  }
};

TEST_F(RoutineTest, AWaitStartedBeforeTheRoutinePhaseEndsInTheNextFrame) {
  for (Starter::Wait wait : {Starter::Wait::NextFrame, Starter::Wait::ZeroSeconds})
    for (bool fromPhysicsStep : {false, true}) {
      SCOPED_TRACE(std::string(wait == Starter::Wait::NextFrame ? "next frame" : "zero seconds") +
                   (fromPhysicsStep ? ", started in a physics step" : ", started in a frame update"));
      Starter& s = rt->createObject("Starter").addComponent<Starter>();
      s.wait = wait;
      s.fromPhysicsStep = fromPhysicsStep;
      frames(3);
      ASSERT_GE(s.startedIn, 1);
      EXPECT_EQ(s.resumedIn, s.startedIn + 1);
      // The object is destroyed and a frame run before the next combination, so an earlier Starter
      // does not run alongside it.
      rt->destroy(s.object());
      frames(1);
    }
}

TEST_F(RoutineTest, PausedTimeScaleStretchesWaits) {
  p.startRoutine(p.TakeDamage());
  rt->time().setTimeScale(1e-5f);
  frames(100);  // 10 s of real time is 0.0001 s of game time
  EXPECT_TRUE(p.isAttack);
  rt->time().setTimeScale(1);
  // The wait needs 0.5 s of game time and had gained almost none, so six frames at normal scale
  // are enough to end it.
  frames(6);
  EXPECT_FALSE(p.isAttack);
}

TEST_F(RoutineTest, RoutineWaitsWhileOwnerInactiveAndEndsWhenDestroyed) {
  p.startRoutine(p.counter());
  EXPECT_EQ(p.steps, 1);
  frames(2);
  EXPECT_EQ(p.steps, 3);
  p.object().setActive(false);
  frames(2);
  EXPECT_EQ(p.steps, 3);
  p.object().setActive(true);
  // The routine goes on from where it stopped, with one step for one frame; the two inactive
  // frames are not made up.
  frames(1);
  EXPECT_EQ(p.steps, 4);
  rt->destroy(p.object());
  frames(1);
  // From here p refers to a destroyed component, so the test asks only the runtime.
  EXPECT_EQ(rt->routines().count(), 0u);
}

}  // namespace
}  // namespace ashblade
