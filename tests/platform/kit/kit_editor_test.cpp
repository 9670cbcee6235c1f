// The kit editor: its 23 dropdown fields by name, filled from the item file and showing the
// edited character; a dropdown choice equips on the character; loading a look updates both.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kit/kit_editor.h"
#include "platform/kit/kit_editor_fields.h"
#include "platform/kit/kit_test_support.h"
#include "platform/reflect/type_registry.h"

namespace ashblade {
namespace {

using namespace KitSlots;
using Json = nlohmann::json;

// What the shop does: derive, keep the editor's fields, and see each choice.
class RecordingEditor : public KitEditor {
 public:
  // Slot and option index of each call to onSlotChosen, oldest first; an empty list shows that a
  // refresh was not taken for a choice.
  std::vector<std::pair<int, int>> chosen;

 protected:
  void onSlotChosen(int slot, int optionIndex) override {
    chosen.emplace_back(slot, optionIndex);
    KitEditor::onSlotChosen(slot, optionIndex);
  }
};

// Scene field name, slot, and the member the shop's code reads.
struct SlotField {
  int slot;
  const char* field;
  // A pointer to member, applied as editor->*f.member, lets one loop compare the member in C++
  // with the dropdown that the scene connected under the field's name.
  Ref<Dropdown> KitEditor::*member;
};

// Hair is slot 22 but comes third here, so a row's position is not its slot number; loops must use
// f.slot.
const SlotField kFields[] = {
    {0, "HeadDropdown", &KitEditor::HeadDropdown},
    {1, "EarsDropdown", &KitEditor::EarsDropdown},
    {22, "HairDropdown", &KitEditor::HairDropdown},
    {2, "EyebrowsDropdown", &KitEditor::EyebrowsDropdown},
    {3, "EyesDropdown", &KitEditor::EyesDropdown},
    {4, "MouthDropdown", &KitEditor::MouthDropdown},
    {5, "BeardDropdown", &KitEditor::BeardDropdown},
    {6, "BodyDropdown", &KitEditor::BodyDropdown},
    {7, "HelmetDropdown", &KitEditor::HelmetDropdown},
    {8, "EarringsDropdown", &KitEditor::EarringsDropdown},
    {9, "GlassesDropdown", &KitEditor::GlassesDropdown},
    {10, "MaskDropdown", &KitEditor::MaskDropdown},
    {11, "ArmorDropdown", &KitEditor::ArmorDropdown},
    {12, "CapeDropdown", &KitEditor::CapeDropdown},
    {13, "BackDropdown", &KitEditor::BackDropdown},
    {14, "MeleeWeapon1HDropdown", &KitEditor::MeleeWeapon1HDropdown},
    {15, "MeleeWeaponPairedDropdown", &KitEditor::MeleeWeaponPairedDropdown},
    {16, "MeleeWeapon2HDropdown", &KitEditor::MeleeWeapon2HDropdown},
    {17, "BowDropdown", &KitEditor::BowDropdown},
    {18, "Firearms1HDropdown", &KitEditor::Firearms1HDropdown},
    {19, "Firearms2HDropdown", &KitEditor::Firearms2HDropdown},
    {20, "ShieldDropdown", &KitEditor::ShieldDropdown},
    {21, "SuppliesDropdown", &KitEditor::SuppliesDropdown},
};

class KitEditorTest : public testing::KitTest {
 protected:
  // Scenes name component types by string, so "RecordingEditor" has to be registered before
  // loadShop loads one. The base constructor has already made rt by then.
  KitEditorTest() { rt->types().add<RecordingEditor>("RecordingEditor"); }

  /// A scene with the character "Hero", a panel of dropdowns named after the editor fields that
  /// point at them (all of them, or only those in `only`), and the editor.
  void loadShop(std::vector<std::string> only = {}) {
    Json dropdowns = Json::array();
    Json fields = {{"character", "Hero"}, {"mainPanel", "Panel"}};
    for (const SlotField& f : kFields) {
      // An empty `only` keeps all the fields. A skipped field gets neither a dropdown object nor
      // an entry in `fields`, so the editor's member stays unset.
      if (!only.empty() && std::find(only.begin(), only.end(), f.field) == only.end()) continue;
      dropdowns.push_back({{"name", f.field}, {"components", {{{"type", "Dropdown"}}}}});
      fields[f.field] = std::string("Panel/") + f.field;
    }
    Json objects = {
        {{"name", "Hero"}, {"components", {{{"type", "SpriteRenderer"}}, {{"type", "KitCharacter"}}}}},
        {{"name", "Panel"}, {"children", dropdowns}},
        {{"name", "Shop"}, {"components", {{{"type", "RecordingEditor"}, {"fields", fields}}}}},
    };
    std::string error;
    ASSERT_TRUE(loadScene(sceneWith(objects), error)) << error;
    editor = rt->findFirst<RecordingEditor>().get();
    hero = rt->findFirst<KitCharacter>().get();
    ASSERT_TRUE(editor && hero);
  }

  Dropdown& dropdown(const char* field) {
    // Looks the dropdown up through the scene rather than the editor, so comparing the two proves
    // something. The object must exist: a field left out by `only` has none to dereference.
    return *rt->findByPath(std::string("Panel/") + field)->getComponent<Dropdown>();
  }

  RecordingEditor* editor = nullptr;
  KitCharacter* hero = nullptr;
};

TEST_F(KitEditorTest, OnCreationEveryDropdownGetsItsSlotsOptionsAndTheCharactersChoice) {
  loadShop();
  EXPECT_EQ(editor->slotCount(), 23);
  EXPECT_EQ(editor->mainPanel->name(), "Panel");
  for (const SlotField& f : kFields) {
    SCOPED_TRACE(f.field);
    Dropdown& d = dropdown(f.field);
    EXPECT_EQ(editor->dropdownForSlot(f.slot).get(), &d);
    EXPECT_EQ((editor->*f.member).get(), &d);
    EXPECT_EQ(d.options(), catalog().options(f.slot));
    // hero was created by the scene with its default look, so Mouth, for example, shows option 32.
    EXPECT_EQ(d.value(), kitSlot(f.slot).defaultIndex);
  }
  EXPECT_TRUE(editor->chosen.empty());  // showing the look is not a choice
  EXPECT_THROW(editor->dropdownForSlot(23), std::out_of_range);
}

TEST_F(KitEditorTest, ChoosingInADropdownEquipsThatSlot) {
  loadShop();
  for (const SlotField& f : kFields) {
    SCOPED_TRACE(f.field);
    // No slot has 1 as its default index, so this is a real change for each of them.
    dropdown(f.field).setValue(1);
    EXPECT_EQ(hero->equippedIndex(f.slot), 1);
    EXPECT_EQ(hero->layer(f.slot)->image, catalog().imagePath(f.slot, 1));
    EXPECT_EQ(editor->chosen.back(), std::make_pair(f.slot, 1));
  }
  // The loop left Mouth at 1, so one step back gives 0, the "Empty" option, and the layer object
  // is switched off.
  dropdown("MouthDropdown").Previous();
  EXPECT_EQ(hero->equippedIndex(Mouth), 0);
  EXPECT_FALSE(hero->layerObject(Mouth)->activeSelf());
}

TEST_F(KitEditorTest, RebuildShowsChoicesMadeOnTheCharacter) {
  loadShop();
  // Both choices differ from the defaults (Hair 11, Shield 5), so a dropdown that was not
  // refreshed would fail the checks below.
  hero->equip(Hair, 5);
  hero->equip(Shield, 0);
  editor->rebuildDropdowns();
  EXPECT_EQ(dropdown("HairDropdown").value(), 5);
  EXPECT_EQ(dropdown("ShieldDropdown").value(), 0);
  EXPECT_TRUE(editor->chosen.empty());
  // Rebuilding again does not add a second listener: one choice, one equip.
  editor->rebuildDropdowns();
  // 6 is not the 5 already shown, so the value changes and the listeners run.
  dropdown("HairDropdown").setValue(6);
  EXPECT_EQ(editor->chosen.size(), 1u);
}

TEST_F(KitEditorTest, LoadAppearanceUpdatesTheCharacterAndTheDropdowns) {
  loadShop();
  SceneObject& keptObject = rt->createObject("Kept");
  keptObject.addComponent<SpriteRenderer>();
  KitCharacter& kept = keptObject.addComponent<KitCharacter>();
  // A new character wears the defaults. Stripping it first makes the look differ from hero's in
  // empty slots too, such as Head, which loadAppearance must clear.
  kept.stripAll();
  kept.equip(Eyes, 5);
  kept.equip(Firearms1H, 3);
  kept.setFirearmParams(FirearmParams{.magazineSize = 3, .projectileSpeed = 40});

  editor->loadAppearance(kept);
  EXPECT_EQ(hero->appearance(), kept.appearance());
  EXPECT_EQ(hero->firearmParams(), kept.firearmParams());
  EXPECT_TRUE(hero->layerObject(Eyes)->activeSelf());
  EXPECT_FALSE(hero->layerObject(Head)->activeSelf());
  // Slots without an item count as well: Mouth has to go from 32 back to 0.
  for (const SlotField& f : kFields) EXPECT_EQ(dropdown(f.field).value(), kept.equippedIndex(f.slot)) << f.field;
  EXPECT_TRUE(editor->chosen.empty());
}

TEST_F(KitEditorTest, UnsetDropdownsAreSkipped) {
  loadShop({"HairDropdown", "CapeDropdown"});
  EXPECT_FALSE(editor->dropdownForSlot(Head));
  EXPECT_EQ(dropdown("HairDropdown").options(), catalog().options(Hair));
  dropdown("CapeDropdown").setValue(2);
  EXPECT_EQ(hero->equippedIndex(Cape), 2);
  editor->rebuildDropdowns();
  // Source and target are the same character here, and 21 of the slots have no dropdown to update;
  // neither may log an error.
  editor->loadAppearance(*hero);
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

TEST_F(KitEditorTest, WithoutACharacterTheDropdownsShowTheDefaults) {
  SceneObject& shop = rt->createObject("Shop");
  SceneObject& hairObject = rt->createObject("Hair", &shop);
  Dropdown& hair = hairObject.addComponent<Dropdown>();
  // Kept inactive while the component is added and its field set, so that the editor starts up
  // with HairDropdown in place once the object is switched on.
  shop.setActive(false);
  KitEditor& bare = shop.addComponent<KitEditor>();
  bare.HairDropdown = hair;
  shop.setActive(true);
  EXPECT_EQ(hair.options(), catalog().options(Hair));
  EXPECT_EQ(hair.value(), kitSlot(Hair).defaultIndex);
  hair.setValue(3);  // nothing to equip, nothing breaks
  EXPECT_EQ(hair.value(), 3);
}

}  // namespace
}  // namespace ashblade
