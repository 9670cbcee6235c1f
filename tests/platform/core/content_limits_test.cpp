// Every loader of content files turns a hostile file into one error naming the file and the place
// of the fault: a file too large to read, nesting deeper than any content needs, numbers that no
// field can hold. None of them may crash, hang or grow without bound.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/ads/ad_settings.h"
#include "platform/animation/controller_library.h"
#include "platform/animation/hook_registry.h"
#include "platform/core/content_json.h"
#include "platform/input/replay.h"
#include "platform/kit/kit_item_catalog.h"
#include "platform/scene/content_error.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/tiled/tiled_map.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using testing::TempDir;

/// Loads `file` (in the content folder `dir`) the way the game does; the error, empty if it loaded.
using Loader = std::function<std::string(const TempDir& dir, const std::string& file)>;

// One content loader together with the place where its bad file must lie. The path is relative to
// the content folder and must be where the loader looks: the project loader ignores the file name
// it is given and finds project.json by itself.
struct NamedLoader {
  const char* name;
  const char* file;  // content-relative
  Loader load;
};

// Brings the loaders to one form, a returned error string that is empty on success, whether the
// loader fills a string, throws or keeps the error for later. Loaders that need a runtime get a
// new one on each call, with the temporary folder as its content.
std::vector<NamedLoader> loaders() {
  return {
      {"scene", "scenes/hostile.json",
       [](const TempDir& dir, const std::string& file) {
         std::string error;
         readSceneFile(dir / file, file, error, dir.path());
         return error;
       }},
      {"Tiled map", "levels/hostile.tmj",
       [](const TempDir& dir, const std::string& file) {
         std::string error;
         convertTiledMap(dir / file, dir.path(), error);
         return error;
       }},
      {"template", "templates/hostile.json",
       [](const TempDir& dir, const std::string& file) {
         auto rt = testing::makeRuntime({.contentDir = dir.path()});
         std::string error;
         rt->loadTemplate(file, error);
         return error;
       }},
      {"animation controller", "animation/hostile.json",
       [](const TempDir& dir, const std::string& file) {
         // The library is built on the runtime and the hooks, so both are declared first and
         // outlive it. The result of get is dropped because the error is read afterwards by file
         // name.
         auto rt = testing::makeRuntime({.contentDir = dir.path()});
         HookRegistry hooks;
         ControllerLibrary library(*rt, hooks);
         library.get(file);
         return library.errorOf(file);
       }},
      {"kit item list", "kit/items.json",
       [](const TempDir& dir, const std::string& file) {
         // This loader reports by throwing. Only ContentError becomes text; another exception type
         // would escape and fail the test.
         try {
           KitItemCatalog::load(dir / file, file);
         } catch (const ContentError& e) {
           return std::string(e.what());
         }
         return std::string();
       }},
      {"ad settings", "ads.json",
       [](const TempDir& dir, const std::string& file) {
         std::string error;
         AdSettings::load(dir / file, error);
         return error;
       }},
      {"project file", "project.json",
       [](const TempDir& dir, const std::string&) {
         auto rt = testing::makeRuntime({.contentDir = dir.path()});
         std::string error;
         rt->scenes().loadProject(error);
         return error;
       }},
  };
}

// A damaged file and the pieces of text that must all appear in its error: the place of the fault,
// where there is one to name, and the reason.
struct Fault {
  const char* what;
  std::string text;
  std::vector<const char*> mentions;
};

std::vector<Fault> faults() {
  // The brackets balance, so depth is the only thing wrong with this text. It becomes the second
  // entry of "list", hence list[1], counted from 0. Of the numbers below, 1e400 is beyond even a
  // double, while 3.5e38 fits a double but passes the largest float, about 3.4e38.
  const std::string deep = std::string(26000, '[') + std::string(26000, ']');
  return {
      {"nesting 26000 deep", R"({"format": "x", "list": [1, )" + deep + "]}", {"at list[1]", "nest deeper than 256"}},
      {"number beyond any range", R"({"format": "x", "size": [2, 1e400]})", {"at size[1]", "1e400", "out of range"}},
      {"number beyond a float", R"({"format": "x", "speed": 3.5e38})", {"at speed", "too large"}},
      {"cut short", R"({"format": "x", "speed": )", {"not valid JSON"}},
      {"file too large", R"({"format": "x", "pad": ")" + std::string(kMaxContentFileBytes, ' ') + "\"}", {"larger than"}},
  };
}

// Runs 7 loaders against 5 faults, 35 combinations, each in a folder of its own so that no file is
// left over from the one before.
TEST(ContentLimits, EveryLoaderRejectsHostileFilesWithOneClearError) {
  // The runtime logs the project and the controllers it cannot load, as well as returning the error.
  testing::ExpectErrorLog project("project.json");
  // Declared outside the loops because a declared error is accepted only while its declaration
  // lives; these two cover all the faults.
  testing::ExpectErrorLog controller("animation/hostile.json");
  for (const NamedLoader& loader : loaders()) {
    for (const Fault& fault : faults()) {
      SCOPED_TRACE(std::string(loader.name) + ", " + fault.what);
      TempDir dir;
      const std::filesystem::path path = dir / loader.file;
      std::filesystem::create_directories(path.parent_path());
      // Binary mode writes the bytes unchanged, so the oversized text keeps its exact length on
      // all platforms.
      std::ofstream(path, std::ios::binary) << fault.text;
      const std::string error = loader.load(dir, loader.file);
      // Fatal, so the first accepted file ends the whole test, not just this combination.
      ASSERT_FALSE(error.empty()) << "the file was accepted";
      EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
      for (const char* m : fault.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
      // Keeps a loader from echoing the bad content, which runs to 52000 brackets in the nesting
      // case. The failure message is cut for the same reason.
      EXPECT_LT(error.size(), 1000u) << error.substr(0, 1000);
    }
  }
}

TEST(ContentLimits, ReplaysAreBoundedInSizeAndNumbers) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string text;
    const char* mention;
  };
  const Case cases[] = {
      {"file too large", "ashblade-replay 1\n" + std::string(kMaxReplayBytes, '#'), "larger than"},
      {"frame past 64 bits", "ashblade-replay 1\n99999999999999999999 key-down Space\n", "replay.txt:2: expected a frame number"},
      {"key code that no device has", "ashblade-replay 1\n3 key-down 4000000000\n", "replay.txt:2: unknown key"},
      {"version past 32 bits", "ashblade-replay 99999999999\n", "replay.txt:1: expected the header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir / "replay.txt", std::ios::binary | std::ios::trunc) << c.text;
    std::string error;
    EXPECT_FALSE(Replay::load(dir / "replay.txt", error));
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(ContentLimits, ShortFormsOfValuesStayShortHoweverLargeOrDeep) {
  nlohmann::json deep = nlohmann::json::array();
  // Each pass wraps the value in one more array, ending 251 deep, just under the 256 levels that
  // the loaders accept.
  for (int i = 0; i < 250; ++i) deep = nlohmann::json::array({deep});
  const nlohmann::json wide = nlohmann::json(std::vector<int>(100000, 7));
  // A small value must come out whole, so the 60-character limit below cannot be met by cutting
  // everything short.
  EXPECT_EQ(describeJson(nlohmann::json::parse(R"({"a": [1, 2]})")), R"({"a": [1, 2]})");
  EXPECT_LE(describeJson(deep).size(), 60u);
  EXPECT_LE(describeJson(wide).size(), 60u);
  EXPECT_LE(describeJson(std::string(100000, 'x')).size(), 60u);
}

}  // namespace
}  // namespace ashblade
