// A test runtime fails the test on an error line the test did not expect, and a declared error
// that never came fails it too.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(ErrorLogGuard, AnUndeclaredErrorFailsTheTestWhereverItIsWritten) {
  EXPECT_NONFATAL_FAILURE(
      {
        auto rt = testing::makeRuntime({.installGame = false});
        rt->log().error("the pit swallowed the camera");
      },
      "unexpected error on the log: the pit swallowed the camera");
  // From another thread (the settings store writes from its own).
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      {
        auto rt = testing::makeRuntime({.installGame = false});
        std::thread([&] { rt->log().error("written elsewhere"); }).join();
      },
      "written elsewhere");
}

TEST(ErrorLogGuard, ADeclaredErrorPassesOnlyWhileItsDeclarationLives) {
  EXPECT_NONFATAL_FAILURE(
      {
        auto rt = testing::makeRuntime({.installGame = false});
        {
          testing::ExpectErrorLog expected("no scene named");
          rt->log().error("no scene named \"Nowhere\"");
          rt->log().warning("warnings are never checked");
        }
        rt->log().error("no scene named \"Later\"");  // the declaration has gone
      },
      "unexpected error on the log: no scene named \"Later\"");
}

TEST(ErrorLogGuard, ADeclaredErrorThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE({ testing::ExpectErrorLog expected("a file that never broke"); },
                          "expected an error line containing \"a file that never broke\"");
  testing::ExpectErrorLog optional("may or may not", testing::ExpectErrorLog::Count::AnyNumber);
}

}  // namespace
}  // namespace ashblade
