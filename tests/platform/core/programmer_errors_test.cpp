// Programmer errors stop the program at once with a message naming the fault, instead of going on
// with freed or dangling state.

#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

class TwiceProbe : public Component {};
class TwiceOther : public Component {};

// Death tests fork; the runtime's settings writer may have a thread running, so the child starts
// afresh instead of continuing from the fork.
class ProgrammerErrorDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgrammerErrorDeathTest, RegisteringATypeNameTwiceAborts) {
  EXPECT_DEATH(
      {
        TypeRegistry types;
        types.add<TwiceProbe>("Probe");
        types.add<TwiceOther>("Probe");
      },
      "component type 'Probe' is registered twice");
}

TEST_F(ProgrammerErrorDeathTest, RegisteringAClassUnderASecondNameAborts) {
  EXPECT_DEATH(
      {
        TypeRegistry types;
        types.add<TwiceProbe>("Probe");
        types.add<TwiceProbe>("Probe2");
      },
      "registered again, as 'Probe2'");
}

TEST_F(ProgrammerErrorDeathTest, DestroyingAnOlderRuntimeWhileANewerOneRunsAborts) {
  EXPECT_DEATH(
      {
        auto older = testing::makeRuntime({.installGame = false});
        auto newer = testing::makeRuntime({.installGame = false});
        older.reset();
      },
      "reverse order of their creation");
}

TEST_F(ProgrammerErrorDeathTest, EnteringAnObjectInTheRegistryTwiceAborts) {
  EXPECT_DEATH(
      {
        Registry registry;
        TwiceProbe probe;
        registry.add(probe);
        registry.add(probe);
      },
      "entered in the registry twice");
}

class Reentrant : public Component {
 public:
  void onUpdate() override { runtime().frame(0.02); }
};

TEST_F(ProgrammerErrorDeathTest, RunningAFrameFromInsideAFrameAborts) {
  EXPECT_DEATH(
      {
        auto rt = testing::makeRuntime({.installGame = false});
        rt->createObject("Loop").addComponent<Reentrant>();
        rt->frame(0.02);
      },
      "a frame is run from inside a frame");
}

class LoneSystem : public RuntimeSystem {};

TEST_F(ProgrammerErrorDeathTest, AddingASecondSystemOfAClassAborts) {
  EXPECT_DEATH(
      {
        Runtime rt(RuntimeDef{.contentDir = testing::fixture("content"), .memoryStore = true});
        rt.addSystem(std::make_unique<LoneSystem>());
        rt.addSystem(std::make_unique<LoneSystem>());
      },
      "a runtime system is added twice");
}

TEST(RuntimeNesting, ANewerRuntimeIsCurrentUntilItGoesAndThenTheOlderOneIsAgain) {
  auto older = testing::makeRuntime({.installGame = false});
  {
    auto newer = testing::makeRuntime({.installGame = false});
    EXPECT_EQ(Runtime::currentOrNull(), newer.get());
    older->frame(0.02);  // a frame of the older runtime leaves the newer one current
    EXPECT_EQ(Runtime::currentOrNull(), newer.get());
  }
  EXPECT_EQ(Runtime::currentOrNull(), older.get());
  older.reset();
  EXPECT_EQ(Runtime::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace ashblade
