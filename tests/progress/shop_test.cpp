// The character shop on the real shop scene: what a choice puts in the basket, the colours of
// the captions and the total, when the buy button can be used, the two-step purchase, and what
// leaving for a level puts back.

#include "flow/game_flow_fixture.h"
#include "platform/core/color.h"
#include "platform/kit/kit_slot.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "progress/system_save.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;
using namespace KitSlots;

// The helpers hold no pointers of their own. Each call goes back through the fixture, so
// LeavingTheShop can use dropdown() and total() again after the shop scene has been left and
// loaded a second time.
class ShopTest : public GameFlowTest {
 protected:
  // The balance goes into the store before the scene starts, because the shop's coins are loaded
  // from there. A failed ASSERT here ends this helper alone, and the calling test runs on.
  void openWith(int coins) {
    store().setInt("Coins", coins);
    startInShop();
    // The parameter hides the fixture's coins(), hence this->.
    ASSERT_EQ(this->coins().CollectedCoins(), coins);
  }

  // The pointer is dereferenced unchecked, so the slot must have a dropdown on the shop scene.
  Dropdown& dropdown(int slot) { return *shop().dropdownForSlot(slot); }
  Text& caption(int slot) { return *dropdown(slot).captionText; }
  /// Chooses an option as the player does, then lets the shop's frame run.
  void choose(int slot, int option) {
    // Setting the value is not enough for a check: caption colour, total and buy button are read
    // after a frame has run.
    dropdown(slot).setValue(option);
    frames();
  }
  Text& total() { return *shop()._text; }
  Button& buyButton() { return *shop()._button; }
  int balance() { return coins().CollectedCoins(); }
};

// One row of the basket table. A negative slot means that nothing is chosen, and option is then
// ignored.
struct BasketCase {
  int coins;
  int slot;
  int option;
  const char* total;
  Color totalColor;
  bool canBuy;
};

class ShopBasket : public ShopTest, public ::testing::WithParamInterface<BasketCase> {};

// The rows sit on both sides of the limit. A 300 coin helmet with exactly 300 coins is white and
// can be bought; with 299 it is red and locked. An empty basket stays white even with 0 coins, yet
// keeps the button locked even with 1000.
TEST_P(ShopBasket, TotalColourAndBuyButtonFollowTheBalance) {
  const BasketCase& c = GetParam();
  openWith(c.coins);
  if (c.slot >= 0) {
    choose(c.slot, c.option);
    EXPECT_EQ(caption(c.slot).color(), Color::yellow()) << "an unpaid choice is in the basket";
  }
  EXPECT_EQ(total().text(), c.total);
  EXPECT_EQ(total().color(), c.totalColor);
  EXPECT_EQ(buyButton().interactable, c.canBuy);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopBasket,
                         ::testing::Values(BasketCase{300, Helmet, 1, "300", Color::white(), true},
                                           BasketCase{299, Helmet, 1, "300", Color::red(), false},
                                           BasketCase{1000, -1, 0, "0", Color::white(), false},  // empty basket
                                           BasketCase{0, -1, 0, "0", Color::white(), false}),
                         [](const auto& info) {
                           const BasketCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, so slot -1
                           // cannot be printed as a number. The coin suffix keeps the two empty
                           // rows apart: EmptyBasket_1000Coins and EmptyBasket_0Coins.
                           return (c.slot < 0 ? std::string("EmptyBasket")
                                              : "Slot" + std::to_string(c.slot) + "Option" + std::to_string(c.option)) +
                                  "_" + std::to_string(c.coins) + "Coins";
                         });

TEST_F(ShopTest, BuyingPaysAtOnceAndMarksTheSlotsOnTheNextFrame) {
  openWith(500);
  choose(Body, 1);  // Elf: 300
  choose(Bow, 1);   // Shortbow: 70
  ASSERT_EQ(total().text(), "370");
  // 500 coins less 300 and 70 leaves the 130 expected below.
  click("Buy");
  // click ran the press frame, the click frame (BuyManager) and one more.
  EXPECT_EQ(balance(), 130);
  EXPECT_TRUE(shop().buy[Body]);
  EXPECT_TRUE(shop().buy[Bow]);
  EXPECT_EQ(caption(Body).color(), Color::black());
  EXPECT_EQ(caption(Bow).color(), Color::black());
  EXPECT_EQ(total().text(), "0") << "the frame after the purchase has an empty basket";
  // 130 coins are left, but with nothing in the basket the button is locked again.
  EXPECT_FALSE(buyButton().interactable);
  EXPECT_EQ(store().getInt("Coins"), 130);
}

// Coins and items must reach the store together. If the payment were written a frame before the
// flags, stopping in between would cost the player the coins without the items.
TEST_F(ShopTest, ThePaymentAndTheItemsReachTheStoreInTheSameFrame) {
  openWith(500);
  choose(Body, 1);  // 300
  choose(Bow, 1);   // 70
  // Run at three moments with the same expectations; the trace text tells which one failed. Buy6
  // is the body, Buy17 the bow, and Buy7 the unbought helmet, whose selection therefore stays at
  // its default, 6.
  auto expectPaidAndBought = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(store().getInt("Coins"), 130);
    EXPECT_EQ(store().getInt("Buy6"), 1);
    EXPECT_EQ(store().getInt("Buy17"), 1);
    EXPECT_EQ(store().getInt("BodyDropdown"), 1);
    EXPECT_EQ(store().getInt("BowDropdown"), 1);
    EXPECT_EQ(store().getInt("Buy7"), 0) << "nothing else counts as bought";
    EXPECT_EQ(store().getInt("HelmetDropdown"), 6);
  };
  shop().BuyManager();  // the store writes what it holds at the end of this frame
  expectPaidAndBought("when the buy button pays");
  // The shop's save step may run before the per-frame step that marks the slots.
  rt->findFirst<SystemSave>()->SaveManager();
  // No frame has run since the payment, so the slots are not marked yet. A save normally puts the
  // default back for a slot that is not bought with a black caption; here it must keep the new
  // purchase.
  expectPaidAndBought("when the save step runs before the slots are marked");
  frames();
  expectPaidAndBought("once the slots are marked");
}

// The total lags behind the purchase. The coins drop at once, the first frame marks the slots but
// still shows 370, and the second shows 0. Calling BuyManager directly, not through click(), lets
// the test stop between those frames.
TEST_F(ShopTest, ThePurchaseFrameStillShowsThePaidTotal) {
  openWith(500);
  choose(Body, 1);
  choose(Bow, 1);
  shop().BuyManager();
  EXPECT_EQ(balance(), 130);
  frames();
  EXPECT_TRUE(shop().buy[Body]);
  EXPECT_EQ(caption(Body).color(), Color::black());
  EXPECT_EQ(caption(Bow).color(), Color::black());
  EXPECT_EQ(total().text(), "370");
  frames();
  EXPECT_EQ(total().text(), "0");
}

// 1000 coins could pay for the 500 coin armor twice, so a repeated payment would show up as a
// balance of 0 and not be hidden by a lack of money.
TEST_F(ShopTest, ASecondPressBeforeTheNextFrameDoesNotPayAgain) {
  openWith(1000);
  choose(Armor, 1);  // 500
  shop().BuyManager();
  shop().BuyManager();
  EXPECT_EQ(balance(), 500);
  frames();
  EXPECT_TRUE(shop().buy[Armor]);
  EXPECT_EQ(balance(), 500);
}

// Ownership belongs to the slot, not to the item: option 1 is paid for, then option 3 is chosen
// and costs nothing.
TEST_F(ShopTest, ABoughtSlotMakesEveryOptionFree) {
  openWith(250);
  choose(Cape, 1);
  click("Buy");
  ASSERT_TRUE(shop().buy[Cape]);
  choose(Cape, 3);
  EXPECT_EQ(caption(Cape).color(), Color::black());
  EXPECT_EQ(total().text(), "0");
}

// text() keeps the item's name, which the price and colour rules use, while shown() gives the
// wording for the player. Changing one must not change the other.
TEST_F(ShopTest, CaptionsShowItemsInWordsWhileTheRulesReadTheirNames) {
  openWith(0);
  EXPECT_EQ(caption(Ears).text(), "HumanEar");
  EXPECT_EQ(caption(Ears).shown(), "Human ears");
  choose(Ears, 1);  // ElfEar: not free, so it goes in the basket
  EXPECT_EQ(caption(Ears).shown(), "Elf ears");
  EXPECT_EQ(total().text(), "250");
}

TEST_F(ShopTest, EachSlotTellsItsPriceUntilItIsOwnedAndAnUnpaidChoiceSitsOnADarkBacking) {
  openWith(500);
  Text& label = at<Text>("ShopCanvas/Slots/EarsDropdown Label");
  Image& backing = at<Image>("ShopCanvas/Slots/EarsDropdown");
  EXPECT_EQ(label.text(), "Ears  250");
  EXPECT_EQ(backing.color, Color::white());
  choose(Ears, 1);
  EXPECT_EQ(caption(Ears).color(), Color::yellow()) << "the shop's own colour stays";
  // Just the change away from white is checked, so the exact shade can be altered freely.
  EXPECT_NE(backing.color, Color::white());
  buyButton().click();
  frames(2);
  EXPECT_EQ(label.text(), "Ears  owned");
  EXPECT_EQ(backing.color, Color::white());
}

// The same option 0 is red for the head and black for the helmet. The 250 in the total comes from
// the beard alone.
TEST_F(ShopTest, EmptyIsRedOnlyInSlotsThatMustNotBeEmpty) {
  openWith(0);
  choose(Head, 0);
  choose(Helmet, 0);
  choose(Beard, 1);  // not free: in the basket
  EXPECT_EQ(caption(Head).color(), Color::red());
  EXPECT_EQ(caption(Helmet).color(), Color::black());
  EXPECT_EQ(caption(Beard).color(), Color::yellow());
  EXPECT_EQ(total().text(), "250") << "empty slots cost nothing";
}

/// The ways out of the shop towards a level: its Play button, or the level select and a level.
enum class WayToALevel { Play, LevelSelect };

class LeavingTheShop : public ShopTest, public ::testing::WithParamInterface<WayToALevel> {};

// With 0 coins nothing can be paid for, so each choice here is unpaid, free or empty. Both ways
// out must give the same result.
TEST_P(LeavingTheShop, PutsUnpaidAndForbiddenEmptyChoicesBack) {
  openWith(0);
  choose(Head, 0);    // empty where not allowed
  choose(Helmet, 0);  // empty is allowed, but leaving resets it
  choose(Cape, 2);    // unpaid
  choose(Shield, 1);  // unpaid
  choose(Beard, 0);   // free and not reset
  if (GetParam() == WayToALevel::Play) {
    click("Play Button");
  } else {
    click("Levels Button");
    ASSERT_EQ(sceneName(), "LevelSelect");
    click("Level 1");
  }
  ASSERT_EQ(sceneName(), "Level1");
  KitCharacter& body = *hero().body->getComponent<KitCharacter>();
  // Head, helmet, cape and shield return to their defaults 2, 6, 0 and 5, while the beard keeps
  // the chosen 0.
  EXPECT_EQ(body.equippedIndex(Head), 2);
  EXPECT_EQ(body.equippedIndex(Helmet), 6);
  EXPECT_EQ(body.equippedIndex(Cape), 0);
  EXPECT_EQ(body.equippedIndex(Shield), 5);
  EXPECT_EQ(body.equippedIndex(Beard), 0);
  EXPECT_EQ(store().getInt("HeadDropdown"), 2);

  // Nor does the next visit to the shop bring them back.
  key(KeyCode::Escape);
  click("Shop Button");
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  frames();
  EXPECT_EQ(dropdown(Helmet).value(), 6);
  EXPECT_EQ(dropdown(Cape).value(), 0);
  EXPECT_EQ(dropdown(Shield).value(), 5);
  // The character is looked up again because the new shop's hero replaces the one that body
  // referred to.
  EXPECT_EQ(hero().body->getComponent<KitCharacter>()->equippedIndex(Cape), 0);
  EXPECT_EQ(total().text(), "0");
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheShop, ::testing::Values(WayToALevel::Play, WayToALevel::LevelSelect),
                         [](const auto& info) { return info.param == WayToALevel::Play ? "Play" : "LevelSelect"; });

TEST_F(ShopTest, TheHeroWearsWhatWasBoughtIntoTheLevelAndBackIntoTheShop) {
  openWith(300);
  choose(Body, 3);
  click("Buy");
  // Level decides which scene the Play button opens, here Level2.
  flow().Level = 2;
  click("Play Button");
  ASSERT_EQ(sceneName(), "Level2");
  PlayerControl& h = hero();
  EXPECT_EQ(h.body->getComponent<KitCharacter>()->equippedIndex(Body), 3);
  EXPECT_EQ(h.transform().localScale(), glm::vec3(0.6f, 0.6f, 0.0f));
  EXPECT_TRUE(h.PlayerGame->activeInHierarchy());
  EXPECT_TRUE(h.PlayerButton->activeInHierarchy()) << "the shop hid the on-screen buttons; the level shows them";
  EXPECT_TRUE(h.PlayerHealth->activeInHierarchy());
  EXPECT_FALSE(h.move);

  key(KeyCode::Escape);
  click("Shop Button");
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  frames();
  // The hero is carried from the shop into the level, so coming back could leave two of them.
  // Exactly one may remain, and it must still wear body 3.
  EXPECT_EQ(rt->findAll<PlayerControl>().size(), 1u) << "the new shop's hero replaces the kept one";
  EXPECT_EQ(dropdown(Body).value(), 3);
  EXPECT_EQ(hero().body->getComponent<KitCharacter>()->equippedIndex(Body), 3);
  EXPECT_FALSE(CharacterEditor::shared()._temp);
}

TEST_F(ShopTest, RestartInsideALevelWorksWithoutTheShop) {
  openWith(0);
  choose(Cape, 2);
  click("Play Button");
  ASSERT_EQ(sceneName(), "Level1");
  ASSERT_FALSE(CharacterEditor::shared().me) << "the shop editor went with its scene";
  // Moved away first, so that finding the hero at (0, 1, 0) proves that the restart put it back.
  hero().transform().setPosition({12, 3, 0});
  key(KeyCode::Escape);
  click("Restart Button");
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_EQ(hero().transform().position(), glm::vec3(0, 1, 0)) << "back at the respawn point";
  EXPECT_EQ(hero().transform().localScale(), glm::vec3(0.6f, 0.6f, 0.0f));
}

// Reset sets option 0 everywhere, even in the head slot where empty is shown in red. Head, helmet
// and shield start from other defaults, so the change is visible there.
TEST_F(ShopTest, ResetStripsTheCharacterAndTheDropdownsFollow) {
  openWith(0);
  click("Reset Button");
  for (int slot = 0; slot < kKitSlotCount; ++slot) {
    EXPECT_EQ(hero().body->getComponent<KitCharacter>()->equippedIndex(slot), 0) << "slot " << slot;
    EXPECT_EQ(dropdown(slot).value(), 0) << "slot " << slot;
  }
}

TEST_F(ShopTest, TheShopCanBeWorkedFromTheKeyboard) {
  openWith(100);
  // Tab through the focus order to the bow dropdown, open it, take the next option, then go on
  // to the buy button.
  Selectable* target = &dropdown(Bow);
  // The limit of 40 presses turns an unreachable dropdown into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 40 && rt->system<UiSystem>()->focused() != target; ++i) key(KeyCode::Tab);
  ASSERT_EQ(rt->system<UiSystem>()->focused(), target);
  key(KeyCode::Return);
  key(KeyCode::DownArrow);
  key(KeyCode::Return);
  // The shop needs this frame to put the bow in the basket, since the buy button is locked while
  // the basket is empty.
  frames();
  EXPECT_EQ(dropdown(Bow).value(), 1);
  for (int i = 0; i < 40 && rt->system<UiSystem>()->focused() != &buyButton(); ++i) key(KeyCode::Tab);
  ASSERT_EQ(rt->system<UiSystem>()->focused(), &buyButton());
  key(KeyCode::Return);
  frames();
  EXPECT_TRUE(shop().buy[Bow]);
  // 100 coins less 70 for the bow.
  EXPECT_EQ(balance(), 30);
}

}  // namespace
}  // namespace ashblade
