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

// A Ref keeps the object it found between uses; none of these may leave it naming that object.
TEST(References, AReferenceUsedBeforeDoesNotKeepItsTargetPastAChange) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& a = rt->createObject("a");
  Ref<Counter> counter = a.addComponent<Counter>();
  ASSERT_TRUE(counter);  // found and kept from here on
  Ref<Counter> copy = counter;
  Ref<Counter> cleared = counter;
  cleared.reset();
  EXPECT_FALSE(cleared);
  {
    auto inner = testing::makeRuntime({.installGame = false});
    EXPECT_FALSE(counter) << "an object of the outer runtime resolved while the inner one runs";
  }
  EXPECT_EQ(counter.get(), a.findComponent<Counter>()) << "the outer runtime's object is back";
  rt->destroy(a);
  rt->frame(0.02);
  EXPECT_FALSE(counter);
  EXPECT_FALSE(copy);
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
