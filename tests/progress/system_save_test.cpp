// The shop's save and load on the real shop scene. Loading restores a selection when its slot
// is bought or its caption is black; saving keeps one only when both hold, so an unbought slot
// always stores its default. The helmet reward and the helmet slot are separate keys.

#include "flow/game_flow_fixture.h"
#include "platform/core/color.h"
#include "platform/kit/kit_slot.h"
#include "progress/stored_keys.h"
#include "rewards/nexa_ads.h"
#include "support/case_name.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;
using namespace KitSlots;

class SystemSaveTest : public GameFlowTest {
 protected:
  Dropdown& dropdown(int slot) { return *shop().dropdownForSlot(slot); }
  void choose(int slot, int option) {
    dropdown(slot).setValue(option);
    frames();
  }
};

TEST_F(SystemSaveTest, AnEmptyStoreGetsEveryFlagClearAndEveryDefault) {
  startInShop();
  for (int s = 0; s < stored::kShopSlots; ++s) EXPECT_EQ(store().getInt(stored::buyFlag(s), -1), 0) << "slot " << s;
  EXPECT_EQ(store().getInt("BuyHelmet", -1), 0);
  for (const stored::SelectionKey& k : stored::kSelectionKeys) {
    EXPECT_EQ(store().getInt(k.key, -1), k.defaultIndex) << k.key;
    EXPECT_EQ(dropdown(k.slot).value(), k.defaultIndex) << k.key;
  }
}

struct LoadCase {
  const char* what;
  int slot;
  bool bought;
  int storedIndex;
  int shownAfterLoad;
};

class ShopLoadStep : public SystemSaveTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ShopLoadStep, RestoresOnlyBoughtSlotsWhileTheCaptionsAreNotYetBlack) {
  const LoadCase& c = GetParam();
  store().setInt(stored::buyFlag(c.slot), c.bought ? 1 : 0);
  const char* key = nullptr;
  for (const stored::SelectionKey& k : stored::kSelectionKeys)
    if (k.slot == c.slot) key = k.key.data();
  store().setInt(key, c.storedIndex);
  startInShop();
  EXPECT_EQ(shop().buy[static_cast<std::size_t>(c.slot)], c.bought) << c.what;
  EXPECT_EQ(dropdown(c.slot).value(), c.shownAfterLoad) << c.what;
  EXPECT_EQ(hero().body->getComponent<KitCharacter>()->equippedIndex(c.slot), c.shownAfterLoad)
      << "the restored choice is worn";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopLoadStep,
                         ::testing::Values(LoadCase{"bought, index past the list: clamped", Body, true, 9, 6},
                                           LoadCase{"bought", Bow, true, 2, 2},
                                           LoadCase{"not bought: left alone", Head, false, 4, 2}),
                         testing::NameByWhat());

TEST_F(SystemSaveTest, SavingKeepsASelectionOnlyWhenBoughtAndAllowed) {
  store().setInt("Buy0", 1);  // head bought
  store().setInt("HeadDropdown", 4);
  store().setInt("Buy6", 1);  // body bought
  store().setInt("BodyDropdown", 3);
  startInShop();
  frames();
  EXPECT_EQ(store().getInt("HeadDropdown"), 4);
  EXPECT_EQ(store().getInt("BodyDropdown"), 3);

  choose(Head, 0);  // bought, but "Empty" is red in the head slot
  ASSERT_EQ(dropdown(Head).captionText->color(), Color::red());
  EXPECT_EQ(store().getInt("HeadDropdown"), 2);

  choose(Helmet, 0);  // not bought, free and black: still the default is stored
  ASSERT_EQ(dropdown(Helmet).captionText->color(), Color::black());
  EXPECT_EQ(store().getInt("HelmetDropdown"), 6);
  EXPECT_EQ(store().getInt("Buy0"), 1);
  EXPECT_EQ(store().getInt("Buy7"), 0);
}

TEST_F(SystemSaveTest, TheHelmetRewardAndTheHelmetSlotAreSeparateKeys) {
  store().setInt("BuyHelmet", 1);
  store().setInt("Buy7", 0);
  startInShop();
  EXPECT_TRUE(NexaAds::BuyHelmet());
  EXPECT_FALSE(shop().buy[Helmet]);
  EXPECT_FALSE(rt->findByPath("ShopCanvas/Offers/Helmet Offer")->activeSelf()) << "the earned offer is hidden";
  EXPECT_EQ(store().getInt("BuyHelmet"), 1);
  EXPECT_EQ(store().getInt("Buy7"), 0);
}

TEST_F(SystemSaveTest, QuittingInTheShopWritesTheShopAndTheBalance) {
  store().setInt("Coins", 100);
  startInShop();
  choose(Bow, 3);
  shop().BuyManager();
  rt->quit();
  frames();  // the purchase frame, then the quit callbacks
  EXPECT_EQ(store().getInt("Buy17"), 1);
  EXPECT_EQ(store().getInt("BowDropdown"), 3);
  EXPECT_EQ(store().getInt("Coins"), 30);
}

}  // namespace
}  // namespace ashblade
