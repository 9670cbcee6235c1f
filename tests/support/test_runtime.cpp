/*
 * Builds runtimes whose log is guarded and whose clock is fixed, and gives tests temporary folders
 * and fixture paths.
 */
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "game/game_types.h"
#include "support/error_log_guard.h"
#include "platform/engine.h"

namespace ashblade::testing {

std::unique_ptr<Runtime> makeRuntime(const TestRuntimeDef& def) {
  RuntimeDef rd;
  rd.contentDir = def.contentDir;
  rd.saveDir = def.saveDir;
  rd.memoryStore = def.saveDir.empty();
  rd.seed = def.seed;
  rd.headless = true;
  auto rt = std::make_unique<Runtime>(rd);
  if (def.quietLog) rt->log().setEcho(false);
  // Comes before the engine and game types are installed, so that an error logged while installing
  // them fails the test too.
  guardLog(rt->log());
  installEngine(*rt, EngineOptions{true});
  if (def.installGame) registerGameTypes(*rt);
  rt->setClock(std::make_unique<FixedFrameClock>(def.frameSeconds));
  return rt;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterised tests have '/' in their names, which would nest folders: "Inst/Suite.Case/0"
  // becomes "Inst_Suite.Case_0".
  for (char& c : name)
    if (c == '/' || c == ' ') c = '_';
  std::random_device rd;
  // The random number tells processes apart, the counter folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("ashblade-" + name + "-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error_code a failed removal is ignored; an exception leaving a destructor would end
  // the program.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path fixture(const std::string& relative) {
  return std::filesystem::path(ASHBLADE_TEST_FIXTURES) / relative;
}

}  // namespace ashblade::testing
