// A scene can set a field of an object kept across loads while it runs, and the old value comes
// back when the scene goes.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/behaviours/field_override.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// A component with one field to override. describe registers the field under the name that the
// scene files use, since FieldOverride is given its target, component and field as text.
class Windy : public Component {
 public:
  bool isWind = false;
  static void describe(TypeBuilder<Windy>& t) { t.field("isWind", &Windy::isWind); }
};

TEST(FieldOverride, AppliesWhileItsSceneRunsAndRestoresAfterwards) {
  testing::ExpectErrorLog expected("Windy.isWind: expected true or false");
  auto rt = testing::makeRuntime({.installGame = false});
  rt->types().add<Windy>("Windy");
  SceneObject& hero = rt->createObject("Player");
  Windy& windy = hero.addComponent<Windy>();
  // Keeps the hero through the three scene loads below, so the windy reference stays valid and any
  // change to its field comes from the override.
  rt->dontDestroyOnLoad(hero);

  testing::TempDir dir;
  std::ofstream(dir / "windy.json") << R"({"format": "ashblade-scene", "objects": [
      {"name": "Weather", "components": [{"type": "FieldOverride", "fields":
        {"target": "Player", "component": "Windy", "field": "isWind", "value": true}}]}]})";
  std::ofstream(dir / "calm.json") << R"({"format": "ashblade-scene", "objects": [{"name": "Nothing"}]})";
  std::ofstream(dir / "wrong.json") << R"({"format": "ashblade-scene", "objects": [
      {"name": "Weather", "components": [{"type": "FieldOverride", "fields":
        {"target": "Player", "component": "Windy", "field": "isWind", "value": "gusty"}}]}]})";

  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(dir / "windy.json", error)) << error;
  rt->frame(0.02);
  EXPECT_TRUE(windy.isWind);
  ASSERT_TRUE(rt->scenes().loadFileNow(dir / "calm.json", error)) << error;
  // Checked without a frame in between: the old value must be back by the time loadFileNow
  // returns.
  EXPECT_FALSE(windy.isWind);

  // The text "gusty" does not stop the scene from loading. The mismatch shows only as a logged
  // error, counted once below, and the field keeps its false.
  ASSERT_TRUE(rt->scenes().loadFileNow(dir / "wrong.json", error)) << error;
  rt->frame(0.02);
  EXPECT_FALSE(windy.isWind);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Windy.isWind: expected true or false"), 1u);
}

}  // namespace
}  // namespace ashblade
