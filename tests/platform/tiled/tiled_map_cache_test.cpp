// Converted Tiled maps kept for the next load: used again while the map and its tileset hold the
// same bytes, converted anew (or failing with the file named) once either changes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/tiled/tiled_map_cache.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Replaces the first `from` in the file by `to`.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = readAll(file);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  write(file, text.replace(at, from.size(), to));
}

int probeCount(const nlohmann::json& scene) {
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "coin 1") return o["set"]["Probe"]["count"].get<int>();
  return -1;
}

TEST(TiledMapCache, KeepsAConversionUntilTheMapOrItsTilesetChanges) {
  testing::TempDir dir;
  fs::copy(testing::fixture("content"), dir.path(), fs::copy_options::recursive);
  const fs::path map = dir / "levels/tiny.tmj", tileset = dir / "levels/terrain.tsj";
  TiledMapCache cache;
  std::string error;

  auto first = cache.convert(map, dir.path(), error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(probeCount(*first), 9);
  EXPECT_EQ(cache.convert(map, dir.path(), error), first);  // unchanged: the same conversion

  // A change of the same size, as a quick save in the editor makes, is seen.
  edit(map, "\"value\": 9", "\"value\": 7");
  auto changed = cache.convert(map, dir.path(), error);
  ASSERT_TRUE(changed) << error;
  EXPECT_EQ(probeCount(*changed), 7);

  // A tileset gone bad fails naming it, and a map that fails is not kept.
  const std::string goodTileset = readAll(tileset);
  write(tileset, "{ not json");
  error.clear();
  EXPECT_FALSE(cache.convert(map, dir.path(), error));
  EXPECT_NE(error.find("terrain.tsj"), std::string::npos) << error;
  EXPECT_NE(error.find("tiny.tmj"), std::string::npos) << error;
  write(tileset, goodTileset);
  auto mended = cache.convert(map, dir.path(), error);
  ASSERT_TRUE(mended) << error;
  EXPECT_EQ(probeCount(*mended), 7);

  fs::remove(map);
  error.clear();
  EXPECT_FALSE(cache.convert(map, dir.path(), error));
  EXPECT_NE(error.find("tiny.tmj"), std::string::npos) << error;
}

}  // namespace
}  // namespace ashblade
