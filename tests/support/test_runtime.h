#pragma once
// A headless runtime for tests: memory-only settings store (unless a save folder is given),
// fixed frame time, the engine and the game's component types installed. An error line on its log
// fails the test unless the test expects it (ExpectErrorLog).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/runtime.h"
#include "support/error_log_guard.h"

namespace ashblade::testing {

struct TestRuntimeDef {
  /// Content folder; default: the game's own content.
  std::filesystem::path contentDir = ASHBLADE_CONTENT_DIR;
  /// Folder of a real settings store; empty: memory only.
  std::filesystem::path saveDir;
  double frameSeconds = 1.0 / 61.0;
  std::uint64_t seed = 1234;
  bool installGame = true;
  bool quietLog = true;  // tests that provoke errors keep stderr clean
};

std::unique_ptr<Runtime> makeRuntime(const TestRuntimeDef& def = {});

/// Folder under the system temp folder, unique to this test, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Path of a file under tests/fixtures.
std::filesystem::path fixture(const std::string& relative);

}  // namespace ashblade::testing
