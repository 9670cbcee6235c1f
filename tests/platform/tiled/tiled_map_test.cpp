// Level maps from the Tiled editor: tiles, merged terrain colliders, placed templates with their
// properties, and errors that name the map, the object and the property.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/tiled/tiled_map.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using Json = nlohmann::json;

// Serves both as the folder the map is read from and as the content root that template and image
// paths are relative to.
std::filesystem::path content() { return testing::fixture("content"); }

// Looks only at the direct entries of the list, so nested children need their own call with their
// parent's "children". The first match wins and null means none. The pointer leads into the
// caller's JSON and is valid only while that lives.
const Json* find(const Json& list, const std::string& name) {
  for (const Json& o : list)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

TEST(TiledMap, TilesBecomeSpritesAndSolidTilesMergeIntoFewColliders) {
  std::string error;
  auto converted = convertTiledMap(content() / "levels/tiny.tmj", content(), error);
  ASSERT_TRUE(converted) << error;
  const Json& scene = converted->scene;
  EXPECT_EQ(scene["name"], "tiny");
  EXPECT_EQ(scene["physics"]["gravity"], Json::array({0, -20}));
  const Json* terrain = find(scene["objects"], "Terrain");
  ASSERT_TRUE(terrain);
  // 6 ground tiles, 2 ledge tiles, 1 decoration, plus the collider group.
  EXPECT_EQ((*terrain)["children"].size(), 10u);
  // Tiles are named "column,row", with rows counted from the top of the map.
  const Json* deco = find((*terrain)["children"], "0,2");
  ASSERT_TRUE(deco);
  const Json& sprite = (*deco)["components"][0]["fields"];
  EXPECT_EQ(sprite["image"], "sprites/terrain.png");
  // The source is x, y, width, height in picture pixels, so this is the second 32-pixel tile of
  // the top row.
  EXPECT_EQ(sprite["source"], Json::array({32, 0, 32, 32}));
  EXPECT_EQ(sprite["flipX"], true);
  // Positions are cell centres with y growing upwards. Column 0 gives 0.5; row 2 from the top
  // lands at 1.5, one unit above the ground row at 0.5.
  EXPECT_EQ((*deco)["position"], Json::array({0.5, 1.5}));

  const Json* colliders = find((*terrain)["children"], "Terrain Colliders");
  ASSERT_TRUE(colliders);
  ASSERT_EQ((*colliders)["children"].size(), 2u);  // the ledge and the ground, one box each
  // Each box becomes one "position size" text in a set, so the check doesn't depend on the order
  // in which the converter finds them. Comparing text is stricter than comparing JSON numbers: 4.0
  // is dumped as "4.0", and a whole-number 4 would not match.
  std::set<std::string> boxes;
  for (const Json& b : (*colliders)["children"])
    boxes.insert(b["position"].dump() + " " + b["components"][0]["fields"]["size"].dump());
  // Centre 4.0 with width 2 spans x 3 to 5, the two ledge tiles. The ground box below spans 0 to
  // 6, its six tiles. Reading the first box for the message is possible because two children were
  // asserted above.
  EXPECT_TRUE(boxes.count("[4.0,2.5] [2.0,1.0]")) << *boxes.begin();
  EXPECT_TRUE(boxes.count("[3.0,0.5] [6.0,1.0]"));
  EXPECT_EQ((*colliders)["children"][0]["layer"], "Ground");
}

TEST(TiledMap, ObjectsPlaceTemplatesAndPropertiesSetFieldsAndReferences) {
  std::string error;
  auto converted = convertTiledMap(content() / "levels/tiny.tmj", content(), error);
  ASSERT_TRUE(converted) << error;
  const Json& objects = converted->scene["objects"];
  const Json* coin = find(objects, "coin 1");  // unnamed objects are named by type and id
  ASSERT_TRUE(coin);
  EXPECT_EQ((*coin)["template"], "templates/coin.json");
  EXPECT_EQ((*coin)["position"], Json::array({1.5, 3.0}));
  EXPECT_EQ((*coin)["set"]["Probe"]["count"], 9);
  // An object property holds the id of another map object; the converted scene refers to it by
  // name instead.
  EXPECT_EQ((*coin)["set"]["Probe"]["later"], "Chest");
  // Lists are written in the map as a string property containing JSON text, and arrive here as a
  // real array.
  EXPECT_EQ((*coin)["set"]["Probe"]["tags"], Json::array({"Sword", "PlayerFire"}));
  const Json* chest = find(objects, "Chest");
  ASSERT_TRUE(chest);
  EXPECT_EQ((*chest)["position"], Json::array({5.0, 1.5}));  // rectangle: its centre
  EXPECT_EQ((*chest)["rotation"], Json::array({0, 180, 0}));
  EXPECT_EQ((*chest)["set"]["Probe"]["tint"], "#102030ff");
}

// One row of the error table. The rows are brace-initialised, so the order of the fields matters.
struct BadMap {
  // Becomes part of the file name and the test name, so it must be unique and use only letters,
  // digits and underscores.
  const char* what;
  std::string edit;  // JSON merged into the first object of "Things"
  std::vector<const char*> mentions;
  // Found by GoogleTest through argument lookup, so a failing row prints its name instead of raw
  // bytes.
  friend void PrintTo(const BadMap& m, std::ostream* os) { *os << m.what; }
};

class TiledMapErrors : public ::testing::TestWithParam<BadMap> {};

// Takes the good map, breaks one thing in its first placed object, and expects the conversion to
// fail with each listed text in the error.
TEST_P(TiledMapErrors, NameTheMapObjectAndProperty) {
  std::ifstream in(content() / "levels/tiny.tmj");
  Json map = Json::parse(in);
  // Layer 1 is "Things" and its first object is the coin with id 1. A merge patch changes only the
  // keys it gives, so {"type": "dragon"} keeps the id and the error speaks of "dragon 1". Arrays
  // are replaced whole, so a "properties" patch drops the coin's own properties and leaves just
  // the broken one.
  map["layers"][1]["objects"][0].merge_patch(Json::parse(GetParam().edit));
  // A content folder of its own, so that parallel runs never share the broken file.
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(dir / "templates");
  // The tileset and the coin template come along so that the patched value is what fails, not a
  // file that can't be found.
  std::filesystem::copy_file(content() / "levels/terrain.tsj", dir / "levels/terrain.tsj");
  std::filesystem::copy_file(content() / "templates/coin.json", dir / "templates/coin.json");
  auto file = dir / "levels" / ("broken_" + std::string(GetParam().what) + ".tmj");
  // The stream is a temporary, closed at the end of this statement, so the whole map is on disk
  // before the conversion reads it.
  std::ofstream(file) << map.dump();
  std::string error;
  auto converted = convertTiledMap(file, dir.path(), error);
  EXPECT_FALSE(converted);
  for (const char* m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
}

// The last argument names each test after its row, so one row can be run by itself with a filter.
INSTANTIATE_TEST_SUITE_P(
    Table, TiledMapErrors,
    ::testing::Values(
        BadMap{"unknown_template", R"({"type": "dragon"})",
               {"broken_unknown_template.tmj", "object layer \"Things\": object \"dragon 1\" (id 1)",
                "unknown template \"dragon\""}},
        BadMap{"unknown_property", R"({"properties": [{"name": "speed", "type": "int", "value": 3}]})",
               {"broken_unknown_property.tmj", "object layer \"Things\": object \"coin 1\"", "unknown property \"speed\""}},
        BadMap{"dangling_reference",
               R"({"properties": [{"name": "Probe.later", "type": "object", "value": 77}]})",
               {"object layer \"Things\": object \"coin 1\"", "Probe.later", "77"}},
        BadMap{"bad_list", R"({"properties": [{"name": "Probe.tags", "type": "string", "value": "[oops"}]})",
               {"object layer \"Things\": object \"coin 1\"", "Probe.tags", "not valid JSON"}},
        BadMap{"property_without_a_name", R"({"properties": [{"type": "int", "value": 3}]})",
               {"object layer \"Things\": object \"coin 1\" (id 1): a property has no name"}},
        BadMap{"position_of_the_wrong_type", R"({"x": "left"})",
               {"object layer \"Things\": object \"coin 1\" (id 1)", "\"x\" must be a number", "\"left\""}}),
    [](const auto& info) { return std::string(info.param.what); });

// Runs its table in one loop, unlike the parameterised test above, with edits written as code
// because many of them erase keys or reach single tiles, which a merge patch on one object cannot
// do.
TEST(TiledMap, HostileMapsAreRejectedNamingTheMapAndThePlace) {
  struct Case {
    const char* what;
    std::function<void(Json& map)> edit;
    std::vector<const char*> mentions;
  };
  // The explicit Json& return type matters: without it the lambda would return a copy and the
  // edits would never reach the map. The map is 6 tiles wide, so index 9 is column 3, row 1 (9 = 1
  // * 6 + 3), the place the errors must name.
  const auto terrainData = [](Json& map) -> Json& { return map["layers"][0]["data"]; };
  // Several numbers sit just past a limit. A side of 100000 is allowed, but 100000 x 100000 is
  // 10^10 cells and too large. 4294967296 is 2^32, which cut to 32 bits would become 0, an empty
  // cell in Tiled, and pass unnoticed.
  const Case cases[] = {
      {"name property without a value", [](Json& m) { m["properties"][0].erase("value"); },
       {"map property \"name\" must be a text"}},
      {"name property that is a number", [](Json& m) { m["properties"][0]["value"] = 3; },
       {"map property \"name\" must be a text", "3"}},
      {"width times height past int", [](Json& m) { m["width"] = 2000000000; m["height"] = 2000000000; },
       {"\"width\" must be a whole number from 0 to 100000"}},
      {"layer size past the cell limit",
       [&](Json& m) { m["layers"][0]["width"] = 100000; m["layers"][0]["height"] = 100000; },
       {"tile layer \"Terrain\"", "too large"}},
      {"layer size that does not match its data", [&](Json& m) { m["layers"][0]["width"] = 7; },
       {"tile layer \"Terrain\"", "does not match"}},
      {"tile id that is a fraction", [&](Json& m) { terrainData(m)[9] = 1.5; },
       {"tile layer \"Terrain\"", "column 3, row 1", "tile id", "1.5"}},
      {"tile id past 32 bits", [&](Json& m) { terrainData(m)[9] = 4294967296ull; },
       {"tile layer \"Terrain\"", "column 3, row 1", "4294967296"}},
      {"tile id past its tileset", [&](Json& m) { terrainData(m)[9] = 5000; },
       {"tile layer \"Terrain\"", "tile 5000 is not in its tileset", "2 tiles"}},
      {"negative tile id", [&](Json& m) { terrainData(m)[9] = -1; }, {"tile layer \"Terrain\"", "-1"}},
      {"layer property of the wrong type",
       [](Json& m) { m["layers"][0]["properties"] = Json::array({{{"name", "solid"}, {"type", "bool"}, {"value", "yes"}}}); },
       {"tile layer \"Terrain\"", "property \"solid\" must be true or false"}},
      {"object id that is a fraction", [](Json& m) { m["layers"][1]["objects"][0]["id"] = 1.25; },
       {"layer \"Things\": object", "\"id\" must be a whole number"}},
      {"unnamed object layer", [](Json& m) { m["layers"][1].erase("name"); m["layers"][1]["objects"][0]["type"] = "dragon"; },
       {"object layer 2 (unnamed): object \"dragon 1\" (id 1)", "unknown template"}},
      {"unnamed tile layer", [&](Json& m) { m["layers"][0].erase("name"); terrainData(m)[9] = -1; },
       {"tile layer 1 (unnamed)", "column 3, row 1"}},
      {"template name longer than any file name",
       [](Json& m) { m["layers"][1]["objects"][0]["type"] = std::string(5000, 'x'); },
       {"object layer \"Things\": object", "unknown template \"xxx"}},
      {"object that is not an object", [](Json& m) { m["layers"][1]["objects"][1] = 5; },
       {"layer \"Things\"", "expected an object, got 5"}},
      {"nesting 26000 deep",
       [](Json& m) {
         // The brackets are inside a string, so the map file itself stays shallow. The depth limit
         // must therefore hold when the property's text is parsed as JSON of its own.
         m["layers"][1]["objects"][0]["properties"] = Json::array(
             {{{"name", "Probe.tags"}, {"type", "string"}, {"value", std::string(26000, '[') + std::string(26000, ']')}}});
       },
       {"coin 1", "property \"Probe.tags\"", "nest deeper than 256"}},
  };
  std::ifstream in(content() / "levels/tiny.tmj");
  const Json original = Json::parse(in);
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(dir / "templates");
  std::filesystem::copy_file(content() / "levels/terrain.tsj", dir / "levels/terrain.tsj");
  std::filesystem::copy_file(content() / "templates/coin.json", dir / "templates/coin.json");
  for (const Case& c : cases) {
    // All cases share one test, so this is what tells a reader which of them failed.
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so that no edit carries over into the next case.
    Json map = original;
    c.edit(map);
    // The same file is overwritten for each case; opening the stream truncates it, so a shorter
    // map leaves no tail of a longer one.
    const auto file = dir / "levels" / "hostile.tmj";
    std::ofstream(file) << map.dump();
    std::string error;
    EXPECT_FALSE(convertTiledMap(file, dir.path(), error));
    // rfind from position 0 can match only at the start, so this checks a prefix: the path
    // relative to the content folder, not the full temporary path.
    EXPECT_EQ(error.rfind("levels/hostile.tmj: ", 0), 0u) << error;
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ashblade
