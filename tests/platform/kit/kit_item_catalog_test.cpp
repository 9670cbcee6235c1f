// The item file: every slot's option list has what new characters wear at the right index, and a
// broken file is refused with a message naming the file and the fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include <fstream>
#include <functional>

#include "platform/scene/content_error.h"
#include "platform/kit/kit_test_support.h"

namespace ashblade {
namespace {

using Json = nlohmann::json;
using testing::KitTest;

struct DefaultRow {
  int slot;
  const char* dropdown;
  int index;
  const char* option;
};

// The expected values are written out here instead of being read from kitSlot or the item file, so
// a change in either one shows up as a failure.
const DefaultRow kDefaults[] = {
    {0, "HeadDropdown", 2, "Head"},
    {1, "EarsDropdown", 3, "HumanEar"},
    {22, "HairDropdown", 11, "ShortPonytail"},
    {2, "EyebrowsDropdown", 6, "Eyebrows4"},
    {3, "EyesDropdown", 3, "Female"},
    {4, "MouthDropdown", 32, "Greedy"},
    {5, "BeardDropdown", 0, "Empty"},
    {6, "BodyDropdown", 2, "Human"},
    {7, "HelmetDropdown", 6, "HawkHelm"},
    {8, "EarringsDropdown", 0, "Empty"},
    {9, "GlassesDropdown", 0, "Empty"},
    {10, "MaskDropdown", 0, "Empty"},
    {11, "ArmorDropdown", 3, "BanditLightArmor [Paint]"},
    {12, "CapeDropdown", 0, "Empty"},
    {13, "BackDropdown", 0, "Empty"},
    {14, "MeleeWeapon1HDropdown", 15, "ShortIronKatana [Paint]"},
    {15, "MeleeWeaponPairedDropdown", 0, "Empty"},
    {16, "MeleeWeapon2HDropdown", 0, "Empty"},
    {17, "BowDropdown", 0, "Empty"},
    {18, "Firearms1HDropdown", 0, "Empty"},
    {19, "Firearms2HDropdown", 0, "Empty"},
    {20, "ShieldDropdown", 5, "WoodenBuckler"},
    {21, "SuppliesDropdown", 0, "Empty"},
};

using KitItemCatalogTest = KitTest;

TEST_F(KitItemCatalogTest, EverySlotHoldsItsDefaultOptionAtItsDefaultIndex) {
  // A slot added to the kit without a row here stops the build.
  static_assert(std::size(kDefaults) == kKitSlotCount);
  for (const DefaultRow& row : kDefaults) {
    SCOPED_TRACE(row.dropdown);
    const auto& options = catalog().options(row.slot);
    // Fatal, because options is indexed with row.index below. Mouth at 32 needs at least 33
    // options, "Empty" included.
    ASSERT_GT(options.size(), static_cast<std::size_t>(row.index));
    EXPECT_EQ(options[0], "Empty");
    EXPECT_EQ(options[static_cast<std::size_t>(row.index)], row.option);
    EXPECT_EQ(kitSlot(row.slot).dropdownField, row.dropdown);
    EXPECT_EQ(kitSlot(row.slot).defaultIndex, row.index);
    // Option 0 is in the list but has no KitItem behind it, so callers must expect null.
    EXPECT_EQ(catalog().item(row.slot, 0), nullptr);
  }
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

TEST_F(KitItemCatalogTest, ItemsNameTheirSheetsAndPaintAfterTheirNames) {
  using namespace KitSlots;
  // The slot gives the folder and the item name the file: "BanditLightArmor [Paint]" is split at
  // its capitals, put in lower case, joined by underscores, and loses its brackets.
  EXPECT_EQ(catalog().imagePath(Armor, 3), "kit/armor/bandit_light_armor_paint.png");
  EXPECT_EQ(catalog().imagePath(MeleeWeapon1H, 15), "kit/melee_1h/short_iron_katana_paint.png");
  EXPECT_EQ(catalog().imagePath(Ears, 3), "kit/ears/human_ear.png");
  EXPECT_EQ(catalog().imagePath(Head, *catalog().findOption(Head, "Orc Head")), "kit/head/orc_head.png");
  EXPECT_EQ(catalog().imagePath(Beard, 0), "");

  const KitItem* paintable = catalog().item(Armor, 3);
  const KitItem* plain = catalog().item(Armor, *catalog().findOption(Armor, "BanditLightArmor"));
  ASSERT_TRUE(paintable && plain);
  EXPECT_TRUE(paintable->paintable);
  EXPECT_FALSE(plain->paintable);
  EXPECT_FALSE(plain->paint.colors.empty());
  EXPECT_FALSE(plain->paint.shape.empty());
  EXPECT_FALSE(catalog().findOption(Armor, "NoSuchArmor"));
}

TEST_F(KitItemCatalogTest, ItemsAreShownInWordsWhileTheirNamesStay) {
  using namespace KitSlots;
  // wordsOf would turn "HumanEar" into "Human ear", so the plural can only come from a label in
  // the file.
  EXPECT_EQ(catalog().labels(Ears)[3], "Human ears") << "the file's label";
  EXPECT_EQ(catalog().options(Ears)[3], "HumanEar");
  EXPECT_EQ(catalog().labels(Armor)[3], "Bandit light armor") << "the name in words";
  EXPECT_EQ(catalog().labels(Beard)[0], "None");
  EXPECT_EQ(catalog().labels(Mouth).size(), catalog().options(Mouth).size());
  struct Case {
    const char* name;
    const char* words;
  };
  // The cases cover the rules in turn: capitals start words and later words are lowered, "[Paint]"
  // is dropped, a number is set apart, a space is kept, and a word all in capitals such as "HP" is
  // left alone.
  for (Case c : {Case{"ShortIronKatana [Paint]", "Short iron katana"}, Case{"Eyebrows4", "Eyebrows 4"},
                 Case{"Elf Head", "Elf head"}, Case{"HP Potion", "HP potion"}, Case{"Calm", "Calm"}})
    EXPECT_EQ(KitItemCatalog::wordsOf(c.name), c.words);
}

TEST_F(KitItemCatalogTest, OptionIndicesAreClampedAndUnknownSlotsRefused) {
  using namespace KitSlots;
  int last = catalog().optionCount(Mouth) - 1;
  EXPECT_EQ(catalog().clampOption(Mouth, 999), last);
  EXPECT_EQ(catalog().clampOption(Mouth, -4), 0);
  // item does not clamp: one past the end is null, where clampOption would have given the last
  // option.
  EXPECT_EQ(catalog().item(Mouth, last + 1), nullptr);
  EXPECT_THROW(catalog().options(23), std::out_of_range);
  EXPECT_THROW(catalog().options(-1), std::out_of_range);
}

// A copy of the game's file, broken in one place.
Json gameItems() {
  std::ifstream in(std::filesystem::path(ASHBLADE_CONTENT_DIR) / "kit/items.json");
  return Json::parse(in);
}

// Returns a reference into doc, so what a case does to the list changes doc itself.
Json& slotItems(Json& doc, const std::string& key) {
  for (Json& s : doc["slots"])
    if (s["slot"] == key) return s["items"];
  // Thrown from breakIt, outside the try block of the test, so a wrong key here cannot pass for a
  // refused file.
  throw std::logic_error("no slot " + key);
}

struct BrokenCase {
  const char* what;
  std::function<void(Json&)> breakIt;
  const char* message;
};

TEST(KitItemFile, BrokenFilesAreRefusedWithTheFileAndTheFault) {
  // Valid paint for added items, so that a case fails for the fault it names and not for missing
  // paint.
  const Json paint = {{"colors", {"#808080"}}, {"shape", "a lump"}};
  // "Empty" is put in by the catalog as option 0, not by the file, which is why clearing Hair
  // still leaves 1 option and why listing "Empty" is an error. Erasing the last entry removes
  // Hair, the last slot in the file. "Traveler Cape" and "TravelerCape" are different names, but
  // both give the sheet traveler_cape.
  const BrokenCase cases[] = {
      {"unknown slot", [&](Json& d) { d["slots"].push_back({{"slot", "Tail"}, {"items", Json::array()}}); },
       "unknown slot \"Tail\""},
      {"slot twice", [&](Json& d) { d["slots"].push_back({{"slot", "Cape"}, {"items", Json::array()}}); },
       "slot \"Cape\": listed twice"},
      {"slot missing", [&](Json& d) { d["slots"].erase(d["slots"].size() - 1); }, "slot \"Hair\" is missing"},
      {"duplicate name", [&](Json& d) { slotItems(d, "Cape").push_back(slotItems(d, "Cape")[0]); },
       "slot \"Cape\": duplicate item name \"TravelerCape\""},
      {"default moved", [&](Json& d) {
         Json& mouth = slotItems(d, "Mouth");
         // "Greedy" is option 32; an item put in front moves it to 33 and another item takes its
         // place.
         mouth.insert(mouth.begin(), Json{{"name", "Whistle"}, {"paint", paint}});
       },
       "slot \"Mouth\": option 32 must be \"Greedy\""},
      {"list too short", [&](Json& d) { slotItems(d, "Hair") = Json::array(); },
       "slot \"Hair\": a new character wears option 11 \"ShortPonytail\", but the slot has only 1 options"},
      {"Empty listed", [&](Json& d) { slotItems(d, "Cape").push_back({{"name", "Empty"}, {"paint", paint}}); },
       "\"Empty\" is the no-item option"},
      {"no paint", [&](Json& d) { slotItems(d, "Cape").push_back({{"name", "Sash"}}); },
       "item \"Sash\": missing \"paint\""},
      {"bad colour", [&](Json& d) { slotItems(d, "Cape")[0]["paint"]["colors"] = {"green"}; },
       "paint: colour 0: expected a colour"},
      {"same sheet", [&](Json& d) { slotItems(d, "Cape").push_back({{"name", "Traveler Cape"}, {"paint", paint}}); },
       "same sprite sheet \"traveler_cape\" as \"TravelerCape\""},
      {"misspelt key", [&](Json& d) { slotItems(d, "Cape")[0]["paitn"] = 1; }, "unknown key \"paitn\""},
      {"wrong format", [&](Json& d) { d["format"] = "ashblade-scene"; }, "\"format\" must be \"ashblade-kit-items\""},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    Json doc = gameItems();
    c.breakIt(doc);
    try {
      KitItemCatalog::parse(doc, "kit/items.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith("kit/items.json: "));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST(KitItemFile, AnExplicitSheetNameIsKept) {
  Json doc = gameItems();
  // The same name without "file" is refused above because its sheet clashes with TravelerCape's.
  // The explicit name avoids the clash, and the folder and ".png" are still added.
  slotItems(doc, "Cape").push_back(
      {{"name", "Traveler Cape"}, {"file", "traveler_cape_long"}, {"paint", {{"colors", {"#808080"}}, {"shape", "x"}}}});
  KitItemCatalog catalog = KitItemCatalog::parse(doc, "kit/items.json");
  EXPECT_EQ(catalog.imagePath(KitSlots::Cape, *catalog.findOption(KitSlots::Cape, "Traveler Cape")),
            "kit/cape/traveler_cape_long.png");
}

TEST(KitItemFile, AnUnusableFileLeavesOnlyEmptyAndIsLogged) {
  // Declared before rt, so it is in place before anything is loaded and is destroyed after the
  // runtime.
  testing::ExpectErrorLog expected("kit/items.json: not valid JSON");
  testing::TempDir content;
  std::filesystem::create_directories(content / "kit");
  // The JSON stops after a key, and the temporary stream closes at the end of the statement, so
  // its text is on disk before the runtime reads it.
  std::ofstream(content / "kit/items.json") << "{ \"format\": ";
  auto rt = testing::makeRuntime({.contentDir = content.path()});

  const KitItemCatalog& catalog = KitItemCatalog::forRuntime(*rt);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "kit/items.json: not valid JSON"), 1u);
  for (int s = 0; s < kKitSlotCount; ++s) EXPECT_EQ(catalog.options(s), std::vector<std::string>{"Empty"});

  // Characters still come up, wearing nothing.
  SceneObject& hero = rt->createObject("Hero");
  hero.addComponent<SpriteRenderer>();
  KitCharacter& kit = hero.addComponent<KitCharacter>();
  // Only option 0 exists here, so asking for 5 ends at "Empty" instead of failing.
  kit.equip(KitSlots::Hair, 5);
  EXPECT_EQ(kit.equippedName(KitSlots::Hair), "Empty");
  EXPECT_FALSE(kit.layerObject(KitSlots::Head)->activeSelf());
  EXPECT_EQ(&KitItemCatalog::forRuntime(*rt), &catalog);  // loaded once
  EXPECT_EQ(rt->log().count(LogLevel::Error, "kit/items.json"), 1u);

  // load itself passes the failure on as an exception; it is forRuntime that turns one into a log
  // line and a catalog of "Empty" options.
  EXPECT_THROW(KitItemCatalog::load(content / "kit/absent.json", "kit/absent.json"), ContentError);
}

}  // namespace
}  // namespace ashblade
