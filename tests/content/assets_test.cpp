// The committed art and sound that the game's content refers to: every kit item's sheet, the
// character sheets, the sound effects, the music loop, and the level and interface images whose
// frame layouts templates and scenes rely on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/vorbis_reader.h"
#include "platform/audio/wav_reader.h"
#include "platform/kit/kit_item_catalog.h"
#include "platform/kit/kit_slot.h"
#include "platform/ui/png_size.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = ASHBLADE_CONTENT_DIR;

// "" when `file` is a PNG of the given size, otherwise what is wrong with it.
std::string pngProblem(const std::string& file, int width, int height) {
  auto size = readPngSize(kContent / file);
  if (!size) return file + ": missing or not a PNG";
  if (int(size->x) != width || int(size->y) != height)
    return file + ": " + std::to_string(int(size->x)) + "x" + std::to_string(int(size->y)) + ", expected " +
           std::to_string(width) + "x" + std::to_string(height);
  return "";
}

// Tests that collect their problems print them together through this, so one run names each bad
// file instead of stopping at the first.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(ContentAssets, EveryKitItemHasASheetOnTheCharacterGrid) {
  const KitItemCatalog catalog = KitItemCatalog::load(kContent / KitItemCatalog::kFile, "kit/items.json");
  std::vector<std::string> problems;
  int sheets = 0;
  for (int slot = 0; slot < kKitSlotCount; ++slot) {
    // Options are checked from 1: a slot with an optionCount of 4 has the sheets of options 1, 2
    // and 3 checked, and option 0 is passed over.
    for (int option = 1; option < catalog.optionCount(slot); ++option) {
      const std::string path = catalog.imagePath(slot, option);
      ++sheets;
      if (std::string p = pngProblem(path, 512, 640); !p.empty()) problems.push_back(p);
    }
  }
  // An empty catalogue would skip the loops and leave no problems, so the count keeps the test
  // from passing on nothing.
  EXPECT_GT(sheets, 0) << "the item file lists no items";
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ContentAssets, CharacterSheetsShareTheKitGrid) {
  for (const char* file : {"sprites/hero/base.png", "sprites/enemy/enemy.png"}) {
    EXPECT_EQ(pngProblem(file, 512, 640), "");
  }
}

TEST(ContentAssets, SoundEffectsAreShortMonoClips) {
  const char* names[] = {"footstep", "jump", "swing", "hit", "coin", "respawn", "click",
                         "fire", "chest", "spring", "arrow", "death"};
  for (const char* name : names) {
    const std::string file = std::string("sounds/") + name + ".wav";
    SoundClip clip = readWavFile(kContent / file, file);
    // The channels and length of a clip that did not load say nothing, so the test stops at the
    // first such clip and prints the reader's error.
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.channels, 1) << file;
    EXPECT_GE(clip.length(), 0.04) << file;
    EXPECT_LE(clip.length(), 1.0) << file;
  }
}

TEST(ContentAssets, MusicIsALoopOfSeveralBars) {
  SoundClip clip = readVorbisFile(kContent / "music/theme.ogg", "music/theme.ogg");
  ASSERT_TRUE(clip.ok()) << clip.error;
  EXPECT_EQ(clip.channels, 1);
  // Bars are not counted; a length between 15 and 40 stands for them, so a clip cut short or far
  // too long fails.
  EXPECT_GE(clip.length(), 15.0);
  EXPECT_LE(clip.length(), 40.0);
}

TEST(ContentAssets, LevelAndInterfaceImagesHaveTheirFrameLayouts) {
  struct Image {
    const char* file;
    int width, height;
  };
  // Only the outer size is compared, not how an image is cut: coin.png at 128x32 has room for four
  // squares of 32.
  const Image images[] = {
      {"sprites/level/coin.png", 128, 32},          {"sprites/level/trampoline.png", 64, 32},
      {"sprites/level/chest.png", 320, 64},         {"sprites/level/grass.png", 128, 32},
      {"sprites/level/fireball_player.png", 96, 32}, {"sprites/level/fireball_enemy.png", 96, 32},
      {"sprites/level/fire_hit.png", 128, 32},      {"sprites/level/dash.png", 192, 64},
      {"sprites/level/dust.png", 128, 32},          {"sprites/level/key.png", 32, 32},
      {"sprites/level/health.png", 32, 32},         {"sprites/level/arrow.png", 32, 16},
      {"sprites/level/arrow_trap.png", 32, 32},     {"sprites/level/barrier.png", 32, 32},
      {"sprites/level/platform.png", 96, 16},       {"sprites/level/moving_platform.png", 96, 16},
      {"sprites/level/crash_platform.png", 96, 16}, {"sprites/level/fast_move.png", 96, 16},
      {"sprites/level/star.png", 64, 64},           {"sprites/level/backdrop_sky.png", 1280, 592},
      {"sprites/level/backdrop_clouds.png", 1280, 592}, {"sprites/level/backdrop_hills.png", 1280, 592},
      {"ui/icon_left.png", 96, 96},                 {"ui/icon_right.png", 96, 96},
      {"ui/icon_jump.png", 96, 96},                 {"ui/icon_attack.png", 96, 96},
      {"ui/icon_dash.png", 96, 96},                 {"ui/icon_cast.png", 96, 96},
      {"ui/icon_pause.png", 96, 96},                {"ui/button.png", 64, 64},
      {"ui/button_pressed.png", 64, 64},            {"ui/panel.png", 96, 96},
  };
  std::vector<std::string> problems;
  for (const Image& im : images)
    if (std::string p = pngProblem(im.file, im.width, im.height); !p.empty()) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ContentAssets, TerrainTilesetDescribesItsImage) {
  std::ifstream in(kContent / "sprites/level/terrain.tsj");
  ASSERT_TRUE(in) << "sprites/level/terrain.tsj is missing";
  // Parsing and at() throw on broken JSON or a missing key, which GoogleTest reports as a failure
  // of this test.
  const nlohmann::json ts = nlohmann::json::parse(in);
  const int columns = ts.at("columns"), count = ts.at("tilecount"), tile = ts.at("tilewidth");
  // Rounds up so that a partly filled last row counts: 10 tiles in 4 columns give (10 + 3) / 4 = 3
  // rows. The column count must not be 0.
  const int rows = (count + columns - 1) / columns;
  // Tiled's layout of a sheet: a margin around all tiles and spacing between neighbours.
  const int margin = ts.value("margin", 0), spacing = ts.value("spacing", 0);
  // Spacing lies between tiles only, hence one gap fewer than columns: 4 columns of 32 with margin
  // 1 and spacing 2 give 2 + 128 + 6 = 136.
  const int width = 2 * margin + columns * tile + (columns - 1) * spacing;
  // The tile width serves for the height too, so the tiles must be square.
  const int height = 2 * margin + rows * tile + (rows - 1) * spacing;
  EXPECT_EQ(pngProblem("sprites/level/" + ts.at("image").get<std::string>(), width, height), "");
  // The image on disk and the size written in the tileset must both match the computed one, so
  // resizing the image without updating the tileset fails.
  EXPECT_EQ(ts.at("imagewidth").get<int>(), width);
  EXPECT_EQ(ts.at("imageheight").get<int>(), height);
  int solid = 0;
  for (const auto& t : ts.at("tiles")) {
    EXPECT_LT(t.at("id").get<int>(), count);
    // A tile without properties falls back to an empty array and adds nothing. Only the JSON
    // boolean true counts as solid, not the text "true".
    for (const auto& p : t.value("properties", nlohmann::json::array()))
      if (p.at("name") == "solid" && p.at("value") == true) ++solid;
  }
  EXPECT_GT(solid, 0) << "no tile is marked solid, so levels would have no ground";
}

}  // namespace
}  // namespace ashblade
