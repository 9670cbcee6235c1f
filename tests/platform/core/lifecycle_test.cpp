// Order and conditions of component callbacks within the frame loop.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
 public:
  std::string label = "r";
  void note(const char* what) {
    if (gCalls) gCalls->push_back(label + "." + what);
  }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onFixedUpdate() override { note("fixed"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, FrameRunsStartThenFixedStepsThenUpdatesThenLateUpdates) {
  SceneObject& o = rt->createObject("A");
  o.addComponent<Recorder>().label = "a";
  EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));  // label set after creation
  calls.clear();
  rt->frame(0.02);  // exactly one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
  calls.clear();
  rt->frame(0.01);  // no fixed step in this frame
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.late"}));
  calls.clear();
  rt->frame(0.05);  // 0.01 left over + 0.05: three steps
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.fixed"), 3);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  SceneObject& o = rt->createObject("A");
  o.addComponent<Recorder>();
  rt->time().setTimeScale(1e-5f);
  for (int i = 0; i < 100; ++i) rt->frame(1.0 / 61);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.fixed"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.update"), 100);  // frames keep running
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallbacksUntilActivated) {
  SceneObject& parent = rt->createObject("Parent");
  parent.setActive(false);
  SceneObject& child = rt->createObject("Child", &parent);
  child.addComponent<Recorder>().label = "c";
  rt->frame(0.02);
  EXPECT_TRUE(calls.empty());
  parent.setActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.create", "c.enable"}));
  calls.clear();
  rt->frame(0.02);
  EXPECT_EQ(calls.front(), "c.start");
  parent.setActive(false);
  EXPECT_EQ(calls.back(), "c.disable");
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& o = rt->createObject("A");
  o.addComponent<Recorder>();
  Ref<SceneObject> ref = o.ref();
  Ref<Recorder> comp = o.getComponent<Recorder>();
  rt->frame(0.02);
  rt->destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  calls.clear();
  rt->frame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(calls.back(), "r.destroy");
  EXPECT_THROW(ref->name(), MissingReference);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  SceneObject& o = rt->createObject("A");
  Ref<SceneObject> ref = o.ref();
  rt->destroy(o, 0.5f);
  for (int i = 0; i < 29; ++i) rt->frame(1.0 / 61);  // 0.475 s
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) rt->frame(1.0 / 61);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentDisabledSkipsUpdatesButStaysOnTheObject) {
  SceneObject& o = rt->createObject("A");
  Recorder& r = o.addComponent<Recorder>();
  rt->frame(0.02);
  calls.clear();
  r.setEnabled(false);
  rt->frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
  EXPECT_TRUE(o.getComponent<Recorder>());
}

// A component waiting for its start (disabled, or on an inactive object) starts at the first
// frame after it becomes active and enabled, whether that happens between frames or inside
// another component's callbacks.
struct WaitingCase {
  const char* what;
  bool fromCallback;
  bool byEnabling;  // else by activating its parent
};

class WaitingStart : public LifecycleTest, public ::testing::WithParamInterface<WaitingCase> {};

class Waker : public Component {
 public:
  std::function<void()> wake;
  void onUpdate() override {
    if (wake) std::exchange(wake, nullptr)();
  }
};

TEST_P(WaitingStart, StartsOnceItCanAndNotBefore) {
  const WaitingCase& c = GetParam();
  SceneObject& parent = rt->createObject("Parent");
  SceneObject& child = rt->createObject("Child", &parent);
  Recorder& waiting = child.addComponent<Recorder>();
  waiting.label = "w";
  if (c.byEnabling) waiting.setEnabled(false);
  else parent.setActive(false);
  Waker& waker = rt->createObject("Waker").addComponent<Waker>();
  for (int i = 0; i < 3; ++i) rt->frame(0.02);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "w.start"), 0);

  auto wake = [&] { c.byEnabling ? waiting.setEnabled(true) : parent.setActive(true); };
  if (c.fromCallback) waker.wake = wake;
  else wake();
  rt->frame(0.02);
  calls.clear();
  rt->frame(0.02);
  std::vector<std::string> second{"w.fixed", "w.update", "w.late"};
  if (c.fromCallback) second.insert(second.begin(), "w.start");  // woken after this frame's starts
  EXPECT_EQ(calls, second);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, WaitingStart,
                         ::testing::Values(WaitingCase{"enabled_between_frames", false, true},
                                           WaitingCase{"activated_between_frames", false, false},
                                           WaitingCase{"enabled_in_an_update", true, true},
                                           WaitingCase{"activated_in_an_update", true, false}),
                         [](const ::testing::TestParamInfo<WaitingCase>& i) { return std::string(i.param.what); });

// Components that leave some per-frame callbacks to the base class (the world stops calling
// those for them) keep the creation order for the callbacks they do have, also across frames,
// destructions and later additions, and a subclass's own version is called even when its
// parent class has none.
class OnlyUpdate : public Component {
 public:
  void onUpdate() override {
    if (gCalls) gCalls->push_back("u.update");
  }
};
class Plain : public Component {};
class LateOfPlain : public Plain {
 public:
  void onLateUpdate() override {
    if (gCalls) gCalls->push_back("p.late");
  }
};

TEST_F(LifecycleTest, CallbacksLeftToTheBaseAreSkippedWithoutChangingTheOrder) {
  SceneObject& a = rt->createObject("A");
  a.addComponent<Plain>();
  a.addComponent<Recorder>().label = "a";
  SceneObject& b = rt->createObject("B");
  b.addComponent<OnlyUpdate>();
  b.addComponent<Plain>();
  SceneObject& c = rt->createObject("C");
  c.addComponent<LateOfPlain>();
  rt->frame(0.02);
  calls.clear();
  for (int i = 0; i < 2; ++i) {
    rt->frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixed", "a.update", "u.update", "a.late", "p.late"}));
    calls.clear();
  }
  rt->destroy(b);  // at the end of the next frame
  a.addComponent<Recorder>().label = "n";  // newer than every other component
  c.addComponent<OnlyUpdate>();            // newest
  calls.clear();
  rt->frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"n.start", "a.fixed", "n.fixed", "a.update", "u.update", "n.update",
                                             "u.update", "a.late", "p.late", "n.late"}));
  calls.clear();
  rt->frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.fixed", "n.fixed", "a.update", "n.update", "u.update", "a.late",
                                             "p.late", "n.late"}));
}

// A component that starts long after newer ones (its object was inactive, or it was disabled)
// takes its place among them by creation order, not by when it started; and one that was
// started once keeps its place while it is switched off and on again.
TEST_F(LifecycleTest, LateStartersKeepTheirPlaceInCreationOrder) {
  SceneObject& hidden = rt->createObject("Hidden");
  hidden.setActive(false);
  hidden.addComponent<Recorder>().label = "h";  // oldest
  SceneObject& a = rt->createObject("A");
  Recorder& off = a.addComponent<Recorder>();
  off.label = "d";
  off.setEnabled(false);
  rt->createObject("B").addComponent<Recorder>().label = "b";
  SceneObject& c = rt->createObject("C");
  c.addComponent<Recorder>().label = "c";  // newest
  rt->frame(0.02);
  calls.clear();
  c.setActive(false);
  c.setActive(true);
  hidden.setActive(true);
  off.setEnabled(true);
  calls.clear();
  rt->frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"h.start", "d.start", "h.fixed", "d.fixed", "b.fixed", "c.fixed",
                                             "h.update", "d.update", "b.update", "c.update", "h.late", "d.late",
                                             "b.late", "c.late"}));
}

}  // namespace
}  // namespace ashblade
