// References compare empty once their target is destroyed, everywhere, and never resolve to a
// later object that reuses the slot or to an object of another runtime.

#include <gtest/gtest.h>

#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

class Counter : public Component {
 public:
  int value = 0;
};

class Other : public Component {};

struct CounterShared {
  Ref<Counter> instance;
  int level = 1;
};

Ref<Counter> counterInstance() { return lazyInstance(classWide<CounterShared>().instance); }

TEST(References, StaleHandleNeverResolvesToTheSlotsNextOccupant) {
  auto rt = testing::makeRuntime({.installGame = false});
  Ref<SceneObject> first = rt->createObject("first").ref();
  rt->destroy(first);
  rt->frame(0.02);
  SceneObject& second = rt->createObject("second");
  EXPECT_FALSE(first);
  EXPECT_NE(first, second.ref());
  EXPECT_EQ(first, Ref<SceneObject>());  // both empty
}

TEST(References, HandlesOfAnEarlierRuntimeAreEmptyInALaterOne) {
  Ref<SceneObject> old;
  {
    auto rt = testing::makeRuntime({.installGame = false});
    old = rt->createObject("old").ref();
    EXPECT_TRUE(old);
  }
  auto rt = testing::makeRuntime({.installGame = false});
  rt->createObject("new");
  EXPECT_FALSE(old);
}

TEST(References, ComponentRefConvertsToBaseAndCastsBack) {
  auto rt = testing::makeRuntime({.installGame = false});
  Counter& c = rt->createObject("A").addComponent<Counter>();
  Ref<Component> base = Ref<Counter>(c);
  EXPECT_EQ(refCast<Counter>(base).get(), &c);
  EXPECT_EQ(refCast<Other>(base), nullptr);
}

TEST(References, LazyInstanceFindsTheFirstActiveAndSearchesAgainWhenItIsGone) {
  auto rt = testing::makeRuntime({.installGame = false});
  EXPECT_FALSE(counterInstance());  // none yet: stays empty
  SceneObject& inactive = rt->createObject("inactive");
  inactive.setActive(false);
  inactive.addComponent<Counter>();
  SceneObject& a = rt->createObject("a");
  a.addComponent<Counter>().value = 1;
  SceneObject& b = rt->createObject("b");
  b.addComponent<Counter>().value = 2;
  EXPECT_EQ(counterInstance()->value, 1);
  rt->destroy(a);
  rt->frame(0.02);
  EXPECT_EQ(counterInstance()->value, 2);
}

TEST(References, ClassWideValuesStartFreshWithEachRuntime) {
  {
    auto rt = testing::makeRuntime({.installGame = false});
    classWide<CounterShared>().level = 7;
  }
  auto rt = testing::makeRuntime({.installGame = false});
  EXPECT_EQ(classWide<CounterShared>().level, 1);
}

}  // namespace
}  // namespace ashblade
