// Where the executable looks for its content when --content does not say: the installed layout
// beside it, then a content folder beside it, then the source tree it was built from.

#include <gtest/gtest.h>

#include <fstream>

#include "app/content_location.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

void makeContent(const fs::path& dir) {
  fs::create_directories(dir);
  std::ofstream(dir / "project.json") << "{}";
}

TEST(ContentLocation, TheFirstFolderHoldingAProjectWinsElseTheBuiltInOne) {
  struct Case {
    const char* what;
    std::vector<const char*> present;  // folders (under the temp folder) that hold a project.json
    std::vector<const char*> empty;    // folders that exist without one
    const char* expected;
  };
  const Case cases[] = {
      {"installed beside the executable", {"share/ashblade", "bin/content", "src/content"}, {}, "share/ashblade"},
      {"an unpacked folder", {"bin/content", "src/content"}, {}, "bin/content"},
      {"a folder without a project is passed over", {"src/content"}, {"share/ashblade", "bin/content"}, "src/content"},
      {"nothing anywhere: the built-in folder, for its error", {}, {}, "src/content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir / "bin");
    for (const char* p : c.present) makeContent(dir / p);
    for (const char* p : c.empty) fs::create_directories(dir / p);
    const fs::path found = findContentDir(dir / "bin", "../share/ashblade", dir / "src/content");
    EXPECT_EQ(found, (dir / c.expected).lexically_normal());
  }
}

TEST(ContentLocation, WithoutAnExecutableFolderOnlyTheBuiltInOneIsTried) {
  EXPECT_EQ(contentCandidates("", "../share/ashblade", "/src/content"), std::vector<fs::path>{"/src/content"});
  EXPECT_FALSE(executableDir().empty()) << "the running test executable's folder is known";
}

}  // namespace
}  // namespace ashblade
