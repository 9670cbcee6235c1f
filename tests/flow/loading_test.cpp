// The loading screen's bar and percentage, the pressed-in feel of menu buttons and the frame
// pacing of the title screen.

#include "flow/game_flow_fixture.h"
#include "flow/loading_process.h"
#include "platform/ui/image.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

struct ProgressCase {
  float reported;
  float fill;
  const char* text;
};

class LoadingScreen : public GameFlowTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LoadingScreen, ShowsTheFractionOfTheLoadAndItsTruncatedPercentage) {
  start("Loading");
  LoadingProcess& loader = at<LoadingProcess>("Loader");
  loader.showProgress(GetParam().reported);
  EXPECT_NEAR(at<Image>("Canvas/Bar/Fill").fillAmount(), GetParam().fill, 1e-6);
  EXPECT_EQ(at<Text>("Canvas/Percent").text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Progress, LoadingScreen,
                         ::testing::Values(ProgressCase{0.0f, 0.0f, "0%"}, ProgressCase{0.3f, 1.0f / 3.0f, "33%"},
                                           ProgressCase{0.45f, 0.5f, "50%"}, ProgressCase{0.6f, 2.0f / 3.0f, "66%"},
                                           ProgressCase{0.9f, 1.0f, "100%"}),
                         [](const auto& info) {
                           return "Reported" + std::to_string(static_cast<int>(info.param.reported * 100 + 0.5f)) + "Percent";
                         });

TEST_F(GameFlowTest, TheLoadingScreenReadiesTheHeroAndBringsUpTheCurrentLevel) {
  startInShop();
  click("Levels Button");
  flow().Level = 4;
  coins().setCollectedHealths(0);
  ASSERT_TRUE(rt->scenes().find("Loading"));
  rt->scenes().loadScene("Loading");
  frames();  // the loading scene comes up
  ASSERT_EQ(sceneName(), "Loading");
  // Its first frame begins the background load and restarts the level, which asks for the same
  // scene at once: the level replaces the loading screen after that frame.
  frames();
  EXPECT_EQ(sceneName(), "Level4");
  EXPECT_EQ(coins().CollectedHealths(), 5);
  EXPECT_TRUE(hero().PlayerGame->activeInHierarchy());
}

TEST_F(GameFlowTest, AMenuButtonGrowsWhileHeldAndEndsAtScaleOne) {
  start("Title");
  frames();
  SceneObject& play = *rt->findByName("Play Button");
  play.transform().setLocalScale({0.8f, 0.8f, 0.8f});
  rt->input().queue(InputEvent::pointerDown("Play Button"));
  frames();
  EXPECT_EQ(play.transform().localScale(), glm::vec3(1.21f));
  // Released over another object: the release still reaches the pressed one.
  rt->input().queue(InputEvent::pointerUp("Quit Button"));
  frames();
  EXPECT_EQ(play.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(GameFlowTest, TheTitleSetsTheFramePacingAndLeadsIntoTheShop) {
  start("Title");
  frames();
  EXPECT_EQ(rt->time().vSyncCount(), 1);
  EXPECT_EQ(rt->time().targetFrameRate(), 61);
  click("Play Button");
  EXPECT_EQ(sceneName(), "CharacterEditorForGame");
  EXPECT_TRUE(PlayerControl::Instance()) << "the hero is created in the shop";
}

}  // namespace
}  // namespace ashblade
