// The kit character's layers: one child per slot showing the equipped item's sheet or hidden,
// stacked per slot, following the animated base sprite every frame; and its look and firearm
// settings passed from one character to another.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/kit/kit_test_support.h"

namespace ashblade {
namespace {

using namespace KitSlots;
using Json = nlohmann::json;

// Exercises the kit character from equipping a slot to the sprite drawn for it. The two helpers
// read a slot's layer, giving its image and whether it is active, and the tests compare these with
// the catalog and the character's chosen indices. Most tests change a character directly, running
// frames where layers must follow the base sprite or destroyed objects must go. The last two build
// characters from scene JSON, one with good fields and one with bad ones.
class KitCharacterTest : public testing::KitTest {
 protected:
  static std::string image(const KitCharacter& c, int slot) { return c.layer(slot)->image; }
  // Looks at the whole parent chain, so a layer also counts as hidden while its character is
  // inactive.
  static bool shown(const KitCharacter& c, int slot) { return c.layerObject(slot)->activeInHierarchy(); }
};

TEST_F(KitCharacterTest, ANewCharacterWearsTheDefaultsOnOneNamedLayerPerSlot) {
  KitCharacter& hero = makeCharacter();
  for (int s = 0; s < kKitSlotCount; ++s) {
    SCOPED_TRACE(kitSlot(s).key);
    Ref<SceneObject> layer = hero.layerObject(s);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parent(), &hero.object());
    EXPECT_EQ(layer->name(), kitSlot(s).key);
    EXPECT_EQ(hero.equippedIndex(s), kitSlot(s).defaultIndex);
    // Option 0 is the empty choice in each slot, so a slot whose default is 0 starts with its
    // layer hidden.
    EXPECT_EQ(shown(hero, s), kitSlot(s).defaultIndex != 0);
  }
  EXPECT_EQ(hero.object().children().size(), static_cast<std::size_t>(kKitSlotCount));
  EXPECT_EQ(image(hero, Hair), "kit/hair/short_ponytail.png");
  EXPECT_EQ(image(hero, Shield), "kit/shield/wooden_buckler.png");
  EXPECT_EQ(hero.equippedName(Helmet), "HawkHelm");
  EXPECT_EQ(hero.equippedName(Beard), "Empty");
}

TEST_F(KitCharacterTest, EquipShowsHidesAndClamps) {
  KitCharacter& hero = makeCharacter();
  // The empty option is counted too, so the highest valid index is the count less one.
  int lastMouth = catalog().optionCount(Mouth) - 1;
  struct Case {
    int slot, asked, worn;
  } cases[] = {
      {Cape, 2, 2}, {Mouth, 999, lastMouth}, {Head, -3, 0}, {Hair, 0, 0}, {Hair, 4, 4}, {Firearms1H, 1, 1},
  };
  // The same character goes through the cases in order, so Hair is emptied by one case and must
  // reappear in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kitSlot(c.slot).key) + " " + std::to_string(c.asked));
    hero.equip(c.slot, c.asked);
    EXPECT_EQ(hero.equippedIndex(c.slot), c.worn);
    EXPECT_EQ(hero.equippedName(c.slot), catalog().options(c.slot)[static_cast<std::size_t>(c.worn)]);
    EXPECT_EQ(shown(hero, c.slot), c.worn != 0);
    if (c.worn != 0) {
      EXPECT_EQ(image(hero, c.slot), catalog().imagePath(c.slot, c.worn));
    }
  }
  EXPECT_EQ(image(hero, Cape), "kit/cape/royal_cape_paint.png");
  // An option out of range is clamped, but a slot out of range throws. There are 23 slots,
  // numbered 0 to 22, so 23 is the first one past the end.
  EXPECT_THROW(hero.equip(23, 1), std::out_of_range);
  EXPECT_THROW(hero.equippedIndex(-1), std::out_of_range);
}

TEST_F(KitCharacterTest, StripAllHidesEveryLayer) {
  KitCharacter& hero = makeCharacter();
  hero.stripAll();
  for (int s = 0; s < kKitSlotCount; ++s) {
    EXPECT_EQ(hero.equippedName(s), "Empty");
    // The layer is still there to be asked: stripping deactivates layer objects and does not
    // remove them.
    EXPECT_FALSE(shown(hero, s)) << kitSlot(s).key;
  }
  hero.equip(Body, 2);
  EXPECT_TRUE(shown(hero, Body));
  EXPECT_EQ(image(hero, Body), "kit/body/human.png");
}

TEST_F(KitCharacterTest, LoadAppearanceFromTakesTheLookAndTheFirearm) {
  KitCharacter& kept = makeCharacter("Kept");
  // Stripping first makes the look differ from the defaults in the empty slots as well. Hair is
  // worn by default, so the later check that it is hidden on the fresh character shows that empty
  // choices are copied too.
  kept.stripAll();
  kept.equip(Head, 3);
  kept.equip(Firearms2H, 2);
  FirearmParams gun{.shotsPerSecond = 9, .magazineSize = 30, .reloadSeconds = 0.5f, .muzzleOffset = {1.5f, -0.2f}};
  kept.setFirearmParams(gun);

  KitCharacter& fresh = makeCharacter("Fresh");
  fresh.loadAppearanceFrom(kept);
  EXPECT_EQ(fresh.appearance(), kept.appearance());
  EXPECT_EQ(fresh.firearmParams(), gun);
  EXPECT_EQ(image(fresh, Head), "kit/head/orc_head.png");
  EXPECT_TRUE(shown(fresh, Firearms2H));
  EXPECT_FALSE(shown(fresh, Hair));
  // A copy, not a link.
  kept.equip(Head, 1);
  EXPECT_EQ(fresh.equippedIndex(Head), 3);
}

TEST_F(KitCharacterTest, ReinitializeRebuildsDestroyedLayersFromTheChoices) {
  KitCharacter& hero = makeCharacter();
  hero.equip(Cape, 1);
  rt->destroy(*hero.layerObject(Cape));
  rt->destroy(*hero.layerObject(Hair));
  // A frame runs after the destroy calls before the references are tested; from then on they read
  // as empty.
  rt->runFrames(1);
  ASSERT_FALSE(hero.layerObject(Cape));

  // The choices outlive the layer objects: Cape is still 1 here, which is how the rebuilt layer
  // gets the traveler cape back.
  hero.reinitialize();
  ASSERT_TRUE(hero.layerObject(Cape));
  EXPECT_EQ(image(hero, Cape), "kit/cape/traveler_cape.png");
  EXPECT_TRUE(shown(hero, Hair));
  // Only two layers were lost. An unchanged child count shows that the surviving ones were not
  // built a second time.
  EXPECT_EQ(hero.object().children().size(), static_cast<std::size_t>(kKitSlotCount));
}

// Stands in for the animator: moves the base sprite to the next frame of its sheet every update.
class FrameStepper : public Component {
 public:
  int frame = 0;
  void onUpdate() override {
    // Needs a SpriteRenderer on the same object, since the result is dereferenced without a test.
    SpriteRenderer& base = *getComponent<SpriteRenderer>();
    ++frame;
    // The column wraps after eight frames: frame 3 gives x = 96, frame 8 gives x = 0.
    base.source = Rect{32.0f * static_cast<float>(frame % 8), 64, 32, 32};
    base.flipX = frame % 2 == 1;
  }
};

TEST_F(KitCharacterTest, VisibleLayersTakeTheBaseFrameEveryFrame) {
  KitCharacter& hero = makeCharacter();
  hero.object().addComponent<FrameStepper>();
  SpriteRenderer& base = *hero.getComponent<SpriteRenderer>();
  base.size = {1.5f, 2.0f};
  base.pivot = {0.5f, 0.0f};
  base.sortingOrder = 100;
  // The beard is empty by default, so its layer is hidden. Its source is noted to show later that
  // hidden layers are not updated.
  Rect hiddenBefore = hero.layer(Beard)->source;

  for (int i = 0; i < 3; ++i) {
    rt->runFrames(1);
    SCOPED_TRACE(i);
    for (int s : {Head, Body, Hair, MeleeWeapon1H}) {
      const SpriteRenderer& layer = *hero.layer(s);
      // The stepper changes the base during the same frame, so equality here means the layers copy
      // it after that update and do not lag one frame behind.
      EXPECT_EQ(layer.source, base.source);
      EXPECT_EQ(layer.flipX, base.flipX);
      EXPECT_EQ(layer.size, base.size);
      EXPECT_EQ(layer.pivot, base.pivot);
      EXPECT_GT(layer.sortingOrder, base.sortingOrder);
    }
  }
  // Three updates at 32 per column. This proves the base really moved, so the comparisons above
  // were not between unchanged values.
  EXPECT_EQ(base.source.x, 96);
  EXPECT_EQ(hero.layer(Beard)->source, hiddenBefore);

  // A slot equipped between frames shows the current frame at once.
  hero.equip(Beard, 2);
  EXPECT_EQ(hero.layer(Beard)->source, base.source);
}

TEST_F(KitCharacterTest, LayersStackBackToFront) {
  KitCharacter& hero = makeCharacter();
  // Each slot gets a non-empty option because only visible layers follow the base; the frame after
  // it lets them take their sorting order.
  for (int s = 0; s < kKitSlotCount; ++s) hero.equip(s, 1);
  rt->runFrames(1);
  auto order = [&](int slot) { return hero.layer(slot)->sortingOrder; };
  EXPECT_LT(order(Cape), order(Body));
  EXPECT_LT(order(Back), order(Body));
  EXPECT_LT(order(Body), order(Armor));
  EXPECT_LT(order(Head), order(Hair));
  EXPECT_LT(order(Hair), order(Helmet));
  EXPECT_LT(order(Eyes), order(Eyebrows));
  for (int weapon : {MeleeWeapon1H, MeleeWeaponPaired, MeleeWeapon2H, Bow, Firearms1H, Firearms2H, Shield}) {
    EXPECT_GT(order(weapon), order(Armor));
    EXPECT_GT(order(weapon), order(Helmet));
  }
}

TEST_F(KitCharacterTest, LayersSitOnABaseSpriteHeldByAChild) {
  SceneObject& hero = rt->createObject("Hero");
  SceneObject& body = rt->createObject("Rig", &hero);
  body.transform().setLocalPosition({0.25f, 0.5f, 0});
  body.transform().setLocalScale({2, 2, 1});
  SpriteRenderer& base = body.addComponent<SpriteRenderer>();
  // The character is added while its object is inactive, so baseSprite is already set when the
  // object first becomes active.
  hero.setActive(false);
  KitCharacter& kit = hero.addComponent<KitCharacter>();
  kit.baseSprite = base;
  hero.setActive(true);
  hero.transform().setPosition({10, 1, 0});

  rt->runFrames(1);
  const Transform& layer = kit.layerObject(Head)->transform();
  // The hero's (10, 1) plus the rig's offset (0.25, 0.5) gives (10.25, 1.5). These fractions are
  // exact in binary, so plain equality works.
  EXPECT_EQ(layer.position(), glm::vec3(10.25f, 1.5f, 0));
  EXPECT_EQ(layer.lossyScale(), glm::vec3(2, 2, 1));
}

TEST_F(KitCharacterTest, SceneFieldsSetTheLookTheBaseAndTheFirearm) {
  std::vector<int> look(kKitSlotCount, 0);
  look[Hair] = 2;
  look[Bow] = 3;
  // baseSprite names its target by path from the root object. The Rig child is listed after the
  // component that refers to it, so the link has to work for objects further down the file.
  Json hero = {{"name", "Hero"},
               {"components",
                {{{"type", "KitCharacter"},
                  {"fields",
                   {{"appearance", look},
                    {"baseSprite", "Hero/Rig"},
                    {"firearm", {{"magazineSize", 6}, {"muzzleOffset", {0.9, 0.3}}}}}}}}},
               {"children", {{{"name", "Rig"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}};
  std::string error;
  ASSERT_TRUE(loadScene(sceneWith(nlohmann::json::array({hero})), error)) << error;

  KitCharacter& kit = *rt->findFirst<KitCharacter>();
  EXPECT_EQ(kit.appearance(), look);
  EXPECT_EQ(kit.baseSprite->object().name(), "Rig");
  EXPECT_EQ(kit.firearmParams().magazineSize, 6);
  EXPECT_EQ(kit.firearmParams().muzzleOffset, glm::vec2(0.9f, 0.3f));
  // Settings left out of the "firearm" object keep the struct's defaults.
  EXPECT_EQ(kit.firearmParams().shotsPerSecond, FirearmParams{}.shotsPerSecond);
  EXPECT_FALSE(shown(kit, Head));
  EXPECT_EQ(image(kit, Bow), catalog().imagePath(Bow, 3));

  // Set again on the live character, the list changes the layers at once.
  look[Bow] = 0;
  look[Head] = 1;
  kit.setAppearance(look);
  EXPECT_FALSE(shown(kit, Bow));
  EXPECT_EQ(image(kit, Head), "kit/head/elf_head.png");
}

TEST_F(KitCharacterTest, BadSceneFieldsAreReportedWithTheFileAndField) {
  std::vector<int> tooFew(5, 0);
  std::vector<int> pastTheEnd(kKitSlotCount, 0);
  // The scene loader is stricter than equip(): there 999 is clamped to the last mouth, while here
  // 500 is an error.
  pastTheEnd[Mouth] = 500;
  struct Case {
    Json fields;
    const char* message;
  } cases[] = {
      {{{"appearance", tooFew}}, "expected 23 option indices (one per slot), got 5"},
      {{{"appearance", pastTheEnd}}, "slot 4 (Mouth): option 500 does not exist"},
      {{{"firearm", {{"magazine", 6}}}}, "\"magazine\": unknown firearm setting"},
      {{{"firearm", {{"magazineSize", 0}}}}, "\"magazineSize\" must be at least 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Json hero = {{"name", "Hero"}, {"components", {{{"type", "KitCharacter"}, {"fields", c.fields}}}}};
    std::string error;
    EXPECT_FALSE(loadScene(sceneWith(nlohmann::json::array({hero})), error));
    EXPECT_THAT(error, ::testing::HasSubstr("kit_scene.json"));
    EXPECT_THAT(error, ::testing::HasSubstr("KitCharacter"));
    EXPECT_THAT(error, ::testing::HasSubstr(c.message));
  }
  // None of the failed loads may leave a character behind in the runtime.
  EXPECT_FALSE(rt->findFirst<KitCharacter>());
}

}  // namespace
}  // namespace ashblade
