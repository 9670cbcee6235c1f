// The hero's death notification: order, owners that are gone, and changes made while it runs.

#include <gtest/gtest.h>

#include <string>

#include "player/dead_event.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(DeadEvent, CallsInOrderSkipsGoneOwnersAndSeesACompleteList) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& a = rt->createObject("A");
  SceneObject& b = rt->createObject("B");
  Component& ownerA = a.addComponent<Component>();
  Component& ownerB = b.addComponent<Component>();
  DeadEvent dead;
  EXPECT_FALSE(dead.hasSubscribers());
  dead.raise();  // nobody listens: nothing happens

  std::string calls;
  DeadEvent::Token first = 0;
  first = dead.subscribe(Ref<Component>(ownerA), [&] {
    calls += "a";
    dead.unsubscribe(first);                                    // leaves during the raise
    dead.subscribe(Ref<Component>(ownerA), [&] { calls += "n"; });  // joins during the raise
  });
  dead.subscribe(Ref<Component>(ownerB), [&] { calls += "b"; });
  dead.raise();
  EXPECT_EQ(calls, "ab");  // the raise went through the list it started with
  calls.clear();
  dead.raise();
  EXPECT_EQ(calls, "bn");

  rt->destroy(b);
  rt->frame(0.02);
  calls.clear();
  dead.raise();
  EXPECT_EQ(calls, "n");  // B's subscriber is skipped once its owner is gone
  EXPECT_EQ(dead.size(), 2u);
}

}  // namespace
}  // namespace ashblade
