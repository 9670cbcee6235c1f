// The level reward on the level-won screen: granted once after a won level, stored at once.

#include "flow/game_flow_fixture.h"
#include "progress/price.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

class PriceTest : public GameFlowTest {
 protected:
  Text& addLabel(const char* name) {
    SceneObject& o = rt->createObject(name);
    return o.addComponent<Text>();
  }
};

TEST_F(PriceTest, AWonLevelPaysOnceAndStoresTheBalance) {
  store().setInt("Coins", 10);
  startInShop();
  click("Play Button");
  ASSERT_TRUE(rt->sendMessage(*hero().body, "AddMoney"));
  frames(2);
  ASSERT_EQ(sceneName(), "CompleteLevel");
  EXPECT_EQ(coins().CollectedCoins(), 35);
  EXPECT_EQ(store().getInt("Coins"), 35);
  EXPECT_EQ(at<Text>("Canvas/Reward Text").text(), "+25");
  EXPECT_FALSE(hero().AddMoney);

  // A second reward in the same scene finds the flag cleared.
  Text& label = addLabel("Second Label");
  Price& second = rt->createObject("Second Reward").addComponent<Price>();
  second.Money = 25;
  second._coinText = Ref<Text>(label);
  frames();
  EXPECT_EQ(coins().CollectedCoins(), 35);
  EXPECT_EQ(label.text(), "");
}

TEST_F(PriceTest, AddPricePaysWithoutAWin) {
  startInShop();
  Text& label = addLabel("Label");
  Price& bonus = rt->createObject("Bonus").addComponent<Price>();
  bonus.Money = 7;
  bonus.AddPrice = true;
  bonus._coinText = Ref<Text>(label);
  frames();
  EXPECT_EQ(coins().CollectedCoins(), 7);
  EXPECT_EQ(label.text(), "+7");

}

TEST_F(GameFlowTest, ThePriceLabelWithoutAHeroDoesNothing) {
  // The menu of a screen without the hero looks for it on every frame.
  testing::ExpectErrorLog expected("missing reference to PlayerControl");
  start("CompleteLevel");
  Price& price = at<Price>("Reward");
  price.AddPrice = true;
  frames();
  EXPECT_EQ(at<Text>("Canvas/Reward Text").text(), "");
  EXPECT_EQ(store().getInt("Coins", -1), -1);
}

}  // namespace
}  // namespace ashblade
