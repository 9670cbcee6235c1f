// Live reload: a saved scene file is taken up in place, objects kept across loads stay where they
// are, and a bad file leaves the running scene alone and is reported.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/live_reload.h"
#include "platform/debug/designer_overlay.h"
#include "platform/runtime/runtime.h"
#include "support/error_log_guard.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;

/// Writes `text` to `file` with a modification time unlike the last one, however fast the
/// file system's clock ticks.
void save(const fs::path& file, const std::string& text) {
  // The old time is read before the write, which would replace it. A new file starts from the
  // present, so three saves in a row are stamped at least one second apart: now+1, then +2, then
  // +3.
  auto before = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::clock::now();
  // The unnamed stream closes at the end of this statement, so no late flush can overwrite the
  // time set next.
  std::ofstream(file) << text;
  fs::last_write_time(file, before + std::chrono::seconds(1));
}

const char* kScene = R"({"format": "ashblade-scene", "objects": [{"name": "Marker", "position": [0, 0]}]})";
// Differs from kScene in two ways: Marker moves from x 0 to 4, which shows an existing object is
// updated, and Added exists only here.
const char* kChanged =
    R"({"format": "ashblade-scene", "objects": [{"name": "Marker", "position": [4, 0]}, {"name": "Added"}]})";

TEST(LiveReload, ASavedSceneIsRebuiltInPlaceAndKeptObjectsStay) {
  testing::TempDir dir;
  auto rt = testing::makeRuntime({.installGame = false});
  auto& overlay = rt->addSystem(std::make_unique<DesignerOverlay>(*rt));
  save(dir / "scene.json", kScene);
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(dir / "scene.json", error)) << error;
  SceneObject& hero = rt->createObject("Hero");
  // Hero is made in code and appears in neither scene text, so a rebuild from the file could not
  // bring it back; only this mark lets it survive.
  rt->dontDestroyOnLoad(hero);
  hero.transform().setPosition({7, 2, 0});
  rt->frame(0.02);

  // Created after the first save and load, so the check below must treat that version as already
  // known.
  LiveReload reload(*rt);
  reload.check(*rt);
  EXPECT_FALSE(rt->findByName("Added")) << "nothing was saved yet";

  save(dir / "scene.json", kChanged);
  reload.check(*rt);
  ASSERT_TRUE(rt->findByName("Added"));
  EXPECT_FLOAT_EQ(rt->findByName("Marker")->transform().position().x, 4.0f);
  ASSERT_TRUE(rt->findByName("Hero"));
  EXPECT_FLOAT_EQ(rt->findByName("Hero")->transform().position().x, 7.0f);
  EXPECT_EQ(overlay.message().rfind("reloaded", 0), 0u) << overlay.message();

  // This is valid JSON with a number where a name belongs, so the fault lies in the scene's
  // content and not in its syntax.
  save(dir / "scene.json", R"({"format": "ashblade-scene", "objects": [{"name": 3}]})");
  // The expectation has to stand before the check that logs the error.
  testing::ExpectErrorLog badScene("live reload: reload failed");
  reload.check(*rt);
  EXPECT_TRUE(rt->findByName("Added")) << "the running scene stays";
  EXPECT_NE(overlay.message().find("scene.json"), std::string::npos) << overlay.message();
  EXPECT_EQ(rt->log().count(LogLevel::Error, "live reload: reload failed"), 1u);
}

TEST(LiveReload, ASavedTemplateRebuildsTheSceneThatUsesItAndABadOneIsKeptOut) {
  testing::TempDir content;
  fs::create_directories(content / "templates");
  // Builds a template whose only child has the given name, so the path A/Old or A/New tells which
  // version of the file the scene was built from.
  auto thing = [](const char* child) {
    return std::string(R"({"format": "ashblade-template", "root": {"name": "Thing", "children": [{"name": ")") + child +
           R"("}]}})";
  };
  save(content / "templates" / "thing.json", thing("Old"));
  // The object's own name A replaces the template root's name Thing, hence the paths beginning
  // with A.
  save(content / "scene.json", R"({"format": "ashblade-scene", "objects": [{"name": "A", "template": "templates/thing.json"}]})");
  auto rt = testing::makeRuntime({.contentDir = content.path(), .installGame = false});
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(content / "scene.json", error)) << error;
  ASSERT_TRUE(rt->findByPath("A/Old"));
  LiveReload reload(*rt);

  // Only the template is saved here. The scene file keeps its time, so the rebuild must come from
  // noticing a file that the scene uses.
  save(content / "templates" / "thing.json", thing("New"));
  reload.check(*rt);
  EXPECT_TRUE(rt->findByPath("A/New"));
  EXPECT_FALSE(rt->findByPath("A/Old"));

  // The format is right but the root is absent, so the file parses and is still refused as a
  // template.
  save(content / "templates" / "thing.json", R"({"format": "ashblade-template"})");
  testing::ExpectErrorLog badTemplate("templates/thing.json: not a template file");
  reload.check(*rt);
  EXPECT_TRUE(rt->findByPath("A/New")) << "the running scene stays";
  EXPECT_EQ(rt->log().count(LogLevel::Error, "templates/thing.json"), 1u);
  // The good copy stays in use for new clones too.
  ASSERT_TRUE(rt->loadTemplate("templates/thing.json", error)) << error;
}

}  // namespace
}  // namespace ashblade
