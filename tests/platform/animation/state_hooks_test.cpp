// State hooks: enter, per-pass update and exit calls with the Animator, one instance per Animator
// and state holding the file's field values, failures that end only the failing call, and a hook
// that destroys its own object.

#include <gtest/gtest.h>

#include "platform/animation/animation_fixture.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace state_hooks_test {

using testing::AnimationTest;

class Counter : public StateHook {
 public:
  std::string label;
  int step = 1;
  int enters = 0, updates = 0, exits = 0;
  int total = 0;  // sum of `step` over updates: shows the file's value reached this instance
  Animator* seen = nullptr;
  std::string tagOnEnter;

  void onStateEnter(Animator& a) override {
    ++enters;
    seen = &a;
    tagOnEnter = std::string(a.currentTag());
  }
  void onStateUpdate(Animator& a) override {
    ++updates;
    total += step;
    seen = &a;
  }
  void onStateExit(Animator&) override { ++exits; }

  static void describe(HookBuilder<Counter>& h) { h.field("label", &Counter::label).field("step", &Counter::step); }
};

class Fragile : public StateHook {
 public:
  Ref<SceneObject> target;  // never set
  int reached = 0;
  void onStateEnter(Animator&) override {
    target->setActive(false);  // empty: ends this call here
    ++reached;
  }
};

class Die : public StateHook {
 public:
  int DestroyObjct = 0;
  void onStateEnter(Animator& a) override {
    if (DestroyObjct == 1) a.runtime().destroy(a.object());
  }
  static void describe(HookBuilder<Die>& h) { h.field("DestroyObjct", &Die::DestroyObjct); }
};

struct AnimStateHooks : AnimationTest {
  // The Attack state's Fragile hook fails on entry on purpose.
  testing::ExpectErrorLog fragileFails{"state hook Fragile.onStateEnter", testing::ExpectErrorLog::Count::AnyNumber};
  AnimStateHooks() {
    hooks().add<Counter>("Counter");
    hooks().add<Fragile>("Fragile");
    hooks().add<Die>("Die");
  }
  static Counter& counterOf(const Animator& a, const char* state) {
    for (const auto& h : a.hooksOf(state))
      if (auto* c = dynamic_cast<Counter*>(h.get())) return *c;
    throw std::runtime_error("no Counter hook");
  }
};

TEST_F(AnimStateHooks, EnterUpdateAndExitReachTheHooksOfTheirState) {
  animated("animation/hooks.json");
  frames(3, 0.125);
  Counter& idle = counterOf(*animator, "Idle");
  EXPECT_EQ(idle.label, "idle");
  EXPECT_EQ(idle.enters, 1);
  EXPECT_EQ(idle.updates, 3);  // one per pass, the pass of entry included
  EXPECT_EQ(idle.exits, 0);
  EXPECT_EQ(idle.seen, animator);
  EXPECT_EQ(animator->hook<Counter>(), &idle);

  animator->setTrigger("attack");
  frames({0.125});
  Counter& attack = counterOf(*animator, "Attack");
  EXPECT_EQ(idle.exits, 1);
  EXPECT_EQ(idle.updates, 3);
  EXPECT_EQ(attack.enters, 1);
  EXPECT_EQ(attack.tagOnEnter, "Attack");
  EXPECT_EQ(attack.updates, 1);
  EXPECT_EQ(attack.total, 2);  // step 2 from the file

  frames(4, 0.125);  // the swing ends and goes back to Idle
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(attack.exits, 1);
  EXPECT_EQ(idle.enters, 2);
}

TEST_F(AnimStateHooks, EachAnimatorHasItsOwnInstances) {
  animated("animation/hooks.json", "Hero");
  Animator* hero = animator;
  animated("animation/hooks.json", "Enemy");
  frames(2, 0.125);
  hero->setTrigger("attack");
  frames({0.125});
  EXPECT_NE(&counterOf(*hero, "Idle"), &counterOf(*animator, "Idle"));
  EXPECT_EQ(counterOf(*hero, "Idle").exits, 1);
  EXPECT_EQ(counterOf(*animator, "Idle").exits, 0);
  EXPECT_EQ(counterOf(*animator, "Idle").updates, 3);
  EXPECT_EQ(hero->controllerData(), animator->controllerData());  // one parsed file, shared
}

TEST_F(AnimStateHooks, FailingHookEndsOnlyItsOwnCall) {
  animated("animation/hooks.json");
  animator->setTrigger("attack");
  frames({0.125});
  auto* fragile = dynamic_cast<Fragile*>(animator->hooks().at(0).get());
  ASSERT_NE(fragile, nullptr);
  EXPECT_EQ(fragile->reached, 0);
  EXPECT_EQ(counterOf(*animator, "Attack").enters, 1);  // the next hook of the state still ran
  EXPECT_EQ(rt->log().count(LogLevel::Error, "state hook Fragile.onStateEnter (state \"Attack\""), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "on \"Hero\""), 1u);
  frames(2, 0.125);
  EXPECT_EQ(counterOf(*animator, "Attack").updates, 3);
}

TEST_F(AnimStateHooks, HookThatDestroysItsObjectFinishesTheFrame) {
  SceneObject& hero = animated("animation/hooks.json");
  Ref<SceneObject> ref = hero.ref();
  animator->setTrigger("hurt");
  frames({0.125});
  EXPECT_TRUE(ref.empty());  // destroyed at the end of that frame
  EXPECT_EQ(system().animatorCount(), 0u);
  frames(2, 0.125);  // the system forgets it without trouble
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

}  // namespace state_hooks_test
}  // namespace ashblade
