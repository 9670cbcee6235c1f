// Pausing a level: Escape and the pause menu toggle a near-stop of scaled time (1e-5, so frame
// callbacks and the menus keep working while timed waits stretch), Restart keeps the pause, the
// shop ends it, Escape pauses nothing where no pause panel can show it or where a video or a list
// took it, Restart refills only an exhausted lives counter, and a level pauses itself when the
// application loses the player's focus.

#include "flow/game_flow_fixture.h"
#include "platform/ads/ad_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/routine/routine.h"
#include "platform/window/application_focus.h"
#include "platform/ui/ui_system.h"
#include "support/case_name.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

/// Counts down 1.5 s of game time in a timed routine.
class WaitProbe : public Component {
 public:
  bool done = false;
  void onStart() override { startRoutine(wait()); }

 private:
  Routine wait() {
    co_await WaitSeconds{1.5f};
    done = true;
  }
};

class PauseTest : public GameFlowTest {
 protected:
  void inLevel() {
    startInShop();
    click("Play Button");
    ASSERT_EQ(sceneName(), "Level1");
  }
  bool panelShown() { return rt->findByPath("PauseMenu/Panel")->activeInHierarchy(); }
  float timeScale() { return rt->time().timeScale(); }
};

TEST_F(PauseTest, EscapePausesAndResumesAndThePanelFollows) {
  inLevel();
  EXPECT_FALSE(panelShown());
  key(KeyCode::Escape);
  EXPECT_TRUE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1e-5f);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(rt->findByPath("PauseMenu/Pause Button")->activeSelf());
  key(KeyCode::Escape);
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panelShown());
}

TEST_F(PauseTest, TimedWaitsStretchWhileTheMenuStillAnswers) {
  inLevel();
  SceneObject& probeObject = rt->createObject("Probe");
  WaitProbe& probe = probeObject.addComponent<WaitProbe>();
  click("Pause Button");
  ASSERT_TRUE(flow().GamePause);
  const double before = rt->time().time();
  frames(610);  // ten seconds of real time
  EXPECT_FALSE(probe.done);
  EXPECT_LT(rt->time().time() - before, 1e-3) << "ten real seconds are a tenth of a millisecond of game time";

  click("Resume Button");
  EXPECT_FALSE(flow().GamePause);
  frames(95);  // a little over 1.5 s
  EXPECT_TRUE(probe.done);
}

TEST_F(PauseTest, RestartKeepsThePauseAndTheShopEndsIt) {
  inLevel();
  key(KeyCode::Escape);
  click("Restart Button");
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_TRUE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1e-5f);
  EXPECT_TRUE(panelShown()) << "the restarted level comes up paused";

  click("Shop Button");
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(flow().GamePause) << "the shop shows no pause, so it carries none";
  click("Play Button");
  ASSERT_EQ(sceneName(), "Level1");
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panelShown());
}

// Escape pauses only where a pause panel can show it: in the menus it does nothing, and the level
// played next starts running.
TEST_F(PauseTest, EscapeInTheMenusPausesNothing) {
  // Started directly, the level-end screens lack the hero the game carries into them, and their
  // menu looks for it on every frame.
  testing::ExpectErrorLog heroless("MenuManager.onUpdate on \"Menu\": missing reference to PlayerControl");
  for (const char* screen : {"Title", "CharacterEditorForGame", "LevelSelect", "GameOver", "CompleteLevel", "Finale"}) {
    SCOPED_TRACE(screen);
    start(screen);
    frames();
    key(KeyCode::Escape);
    EXPECT_FALSE(flow().GamePause);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  }
  // Escape goes back from the shop to the title and from the level select to the shop, pausing
  // nothing on the way.
  startInShop();
  key(KeyCode::Escape);
  frames();
  ASSERT_EQ(sceneName(), "Title");
  EXPECT_FALSE(flow().GamePause);
  startInShop();
  click("Levels Button");
  ASSERT_EQ(sceneName(), "LevelSelect");
  key(KeyCode::Escape);
  frames();
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  EXPECT_FALSE(flow().GamePause);
  click("Levels Button");
  click("Level 1");
  ASSERT_EQ(sceneName(), "Level1");
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panelShown());
  key(KeyCode::Escape);  // and in the level it pauses as ever
  EXPECT_TRUE(flow().GamePause);
  EXPECT_TRUE(panelShown());
}

// The Escape that closes a video, or an open list, is used up by it: the level beneath does not
// pause as well.
TEST_F(PauseTest, EscapeThatClosesAVideoOrAListPausesNothing) {
  inLevel();
  AdService& ads = rt->system<AdSystem>()->service();
  ads.initialize("1234567", true);
  frames(70);  // the service gets ready
  auto video = ads.placementContent("video");
  ASSERT_TRUE(video);
  ads.show(video);
  frames(5);
  ASSERT_TRUE(ads.showing());
  key(KeyCode::Escape);  // skips the video
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panelShown());

  // A list open over the level (as the volume page's would be) closes on Escape, and that is all.
  SceneObject& canvas = rt->createObject("Test Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& listObject = rt->createObject("Choice", &canvas);
  listObject.addComponent<UiRect>();
  Dropdown& list = listObject.addComponent<Dropdown>();
  list.setOptions({"one", "two"});
  frames();
  list.show();
  frames();
  ASSERT_TRUE(list.isExpanded());
  key(KeyCode::Escape);
  EXPECT_FALSE(list.isExpanded());
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(PauseTest, ThePauseMenuWorksFromTheKeyboard) {
  inLevel();
  key(KeyCode::Escape);
  key(KeyCode::Tab);  // focus: Resume, the first button of the panel
  Selectable* f = rt->system<UiSystem>()->focused();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->object().name(), "Resume Button");
  key(KeyCode::Return);
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FALSE(panelShown());
}

TEST_F(PauseTest, LosingFocusPausesALevelAndComingBackLeavesItPaused) {
  inLevel();
  rt->input().queue(InputEvent::press("right"));
  frames(10);
  applicationFocusChanged(*rt, false);  // as the window does when the app goes to the background
  EXPECT_TRUE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1e-5f);
  EXPECT_TRUE(panelShown()) << "shown before the next frame is drawn";
  EXPECT_FALSE(rt->findByPath("PauseMenu/Pause Button")->activeSelf());

  const float x = hero().transform().position().x;
  frames(120);
  applicationFocusChanged(*rt, true);
  frames(60);
  EXPECT_TRUE(flow().GamePause) << "only the player resumes";
  EXPECT_TRUE(panelShown());
  EXPECT_NEAR(hero().transform().position().x, x, 1e-3f);

  applicationFocusChanged(*rt, false);  // lost again while paused: stays paused, no toggle
  EXPECT_TRUE(flow().GamePause);
  click("Resume Button");
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(panelShown());
}

TEST_F(PauseTest, LosingFocusOutsideALevelPausesNothing) {
  for (const char* screen : {"Title", "CharacterEditorForGame", "LevelSelect"}) {
    SCOPED_TRACE(screen);
    start(screen);
    frames();
    applicationFocusChanged(*rt, false);
    frames();
    EXPECT_FALSE(flow().GamePause);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    applicationFocusChanged(*rt, true);
  }
}

// A menu's click sound plays and ends in real time, so a paused game's menus click on every press
// that comes after the sound, not once and never again.
TEST_F(PauseTest, MenuClicksPlayAndEndInRealTimeWhilePaused) {
  // Started directly, the level-end screens lack the hero the game carries into them, and their
  // menu looks for it on every frame.
  testing::ExpectErrorLog heroless("MenuManager.onUpdate on \"Menu\": missing reference to PlayerControl");
  for (const char* screen : {"Level1", "Title", "CharacterEditorForGame", "LevelSelect", "GameOver", "CompleteLevel",
                             "Finale"}) {
    SCOPED_TRACE(screen);
    if (std::string(screen) == "Level1") {
      inLevel();
      key(KeyCode::Escape);
      ASSERT_TRUE(flow().GamePause);
    } else {
      start(screen);
      frames();
      rt->time().setTimeScale(1e-5f);  // as a pause carried in would
    }
    MenuManager& menu = *flow().me;
    AudioSource& click = *menu.audioButtonclick;
    menu.AudioPlay();
    ASSERT_TRUE(click.isPlaying());
    frames(61);  // a second of real time
    EXPECT_FALSE(click.isPlaying()) << "the click is still sounding after a second";
    const float pitch = click.pitch();
    for (int i = 0; i < 20 && click.pitch() == pitch; ++i) {
      frames(61);
      menu.AudioPlay();  // a later press clicks again, at a new pitch
      EXPECT_TRUE(click.isPlaying());
    }
    EXPECT_NE(click.pitch(), pitch);
    rt->time().setTimeScale(1);
    flow().GamePause = false;
  }
}

TEST_F(PauseTest, QuitEndsTheApplication) {
  inLevel();
  key(KeyCode::Escape);
  click("Quit Button");
  EXPECT_TRUE(rt->quitRequested());
}

struct LivesCase {
  int before;
  int after;
};

class RestartLives : public PauseTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(RestartLives, RefillsOnlyAnExhaustedCounter) {
  inLevel();
  coins().setCollectedHealths(GetParam().before);
  flow().me->Restart();  // in the same frame: a hero out of lives would leave for the game-over screen
  frames(2);
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_EQ(coins().CollectedHealths(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Lives, RestartLives,
                         ::testing::Values(LivesCase{3, 3}, LivesCase{1, 1}, LivesCase{0, 5}, LivesCase{-2, 5}),
                         [](const auto& info) {
                           return testing::caseName("lives " + std::to_string(info.param.before) + " to " +
                                                    std::to_string(info.param.after));
                         });

TEST_F(PauseTest, OutOfLivesTheGameOverScreenPlaysTheLevelAgain) {
  inLevel();
  flow().Level = 1;
  coins().setCollectedHealths(0);
  frames(2);
  ASSERT_EQ(sceneName(), "GameOver");
  frames();
  EXPECT_FALSE(hero().PlayerGame->activeSelf());
  click("Again Button");
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_EQ(coins().CollectedHealths(), 5);
  EXPECT_TRUE(hero().PlayerGame->activeInHierarchy());
}

}  // namespace
}  // namespace ashblade
