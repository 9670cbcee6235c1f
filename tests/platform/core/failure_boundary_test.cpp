// A missing reference ends only the callback or routine that used it: earlier steps stay done, the
// log names the component and the callback, and the frame loop goes on.

#include <gtest/gtest.h>

#include "platform/routine/routine.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

class Fragile : public Component {
 public:
  Ref<SceneObject> target;  // never set
  int before = 0, after = 0, routineBefore = 0, routineAfter = 0;

  void onUpdate() override {
    ++before;
    target->setActive(false);  // empty: ends this update here
    ++after;
  }
  Routine slowFail() {
    ++routineBefore;
    co_await NextFrame{};
    target->name();
    ++routineAfter;
  }
};

class Sibling : public Component {
 public:
  int updates = 0;
  void onUpdate() override { ++updates; }
};

TEST(FailureBoundary, MissingReferenceEndsOnlyThatCallback) {
  testing::ExpectErrorLog expected("Fragile.onUpdate");
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& o = rt->createObject("Breaker");
  Fragile& f = o.addComponent<Fragile>();
  Sibling& s = o.addComponent<Sibling>();
  rt->frame(0.02);
  rt->frame(0.02);
  EXPECT_EQ(f.before, 2);
  EXPECT_EQ(f.after, 0);
  EXPECT_EQ(s.updates, 2);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Fragile.onUpdate on \"Breaker\""), 2u);
}

TEST(FailureBoundary, MissingReferenceEndsTheRoutineAtThatStep) {
  testing::ExpectErrorLog expected("Fragile.timed routine");
  auto rt = testing::makeRuntime({.installGame = false});
  Fragile& f = rt->createObject("Breaker").addComponent<Fragile>();
  f.setEnabled(false);  // keep its onUpdate out of the way
  f.startRoutine(f.slowFail());
  EXPECT_EQ(f.routineBefore, 1);  // first pass runs at once
  rt->frame(0.02);
  rt->frame(0.02);
  EXPECT_EQ(f.routineAfter, 0);
  EXPECT_EQ(rt->routines().count(), 0u);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Fragile.timed routine"), 1u);
}

}  // namespace
}  // namespace ashblade
