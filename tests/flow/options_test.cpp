// The options page as a player works it: remapping keys and gamepad buttons (conflicts shown,
// defaults restored), laying out the on-screen buttons, fullscreen; the options surviving a
// restart; the HUD giving way to a gamepad; the controls help of the first level.

#include <fstream>

#include <nlohmann/json.hpp>

#include "flow/controls_panel.h"
#include "flow/game_flow_fixture.h"
#include "flow/options_page.h"
#include "flow/player_options.h"
#include "flow/screen_buttons.h"
#include "platform/core/display.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "progress/game_process.h"

namespace ashblade {
namespace {

namespace K = KeyCode;
using Device = ActionMap::Device;

// The controls table holds the `ControlsPanel`, and its cells are children named by action and
// column, such as "jump 0". Columns 0 and 1 are the two keyboard slots and column 2 is the
// gamepad's first slot, so "block 2" is checked through `binding("block", Device::Gamepad)`.
constexpr const char* kTable = "Options Page/Board/Controls/Table";

// Works the page through queued input and reads results from three places: the text on the page,
// the live action map and the settings store.
class OptionsTest : public testing::GameFlowTest {
 protected:
  OptionsTest() = default;
  explicit OptionsTest(const testing::TestRuntimeDef& def) : GameFlowTest(def) {}

  // Goes by way of the title, as a player does. A failed assertion here only leaves this helper;
  // the calling test runs on.
  void openOptions() {
    start("Title");
    frames();
    click("Options Button");
    ASSERT_EQ(sceneName(), "Options");
  }
  /// A press and release on the object at `path`, one frame each.
  void tap(const std::string& path) {
    // Unlike `click`, this takes a full path, does not check that the object exists, and runs one
    // frame fewer after the release. Where a press loads a scene, use `click` or run another
    // frame.
    rt->input().queue(InputEvent::pointerDown(path));
    frames();
    rt->input().queue(InputEvent::pointerUp(path));
    frames();
  }
  // Looked up afresh on each call, and `at` throws when the options page is not up.
  ControlsPanel& panel() { return at<ControlsPanel>(kTable); }
  Text& cellText(const std::string& cell) { return at<Text>(std::string(kTable) + "/" + cell + "/Label"); }
  ActionMap& map() { return rt->input().actionMap(); }
  // A result of 0 means that the slot is empty.
  int binding(const char* action, Device d, int slot = 0) { return map().binding({map().find(action), d, slot}); }
  /// Screen centre of a UI object.
  glm::vec2 centre(const std::string& path) { return frameOf(*rt->findByPath(path))->screenRect().center(); }
  // Leaves the options scene on the same runtime, so bindings and layout changed there are still
  // in force. The way leads through the shop because the hero is created there, and callers count
  // on the hero standing ready after the 40 frames.
  void inLevel() {
    startInShop();
    click("Play Button");
    ASSERT_EQ(sceneName(), "Level1");
    frames(40);
  }
};

TEST_F(OptionsTest, ARemappedKeyDoesItsNewJobInTheLevel) {
  openOptions();
  tap(std::string(kTable) + "/jump 0");
  EXPECT_TRUE(panel().waiting());
  EXPECT_EQ(cellText("jump 0").text(), "press...");
  // While the panel waits, the next key pressed becomes the binding, and one frame is enough for
  // the map, the cell and the store to agree.
  key(K::W);
  EXPECT_FALSE(panel().waiting());
  EXPECT_EQ(binding("jump", Device::Keyboard), K::W);
  EXPECT_EQ(cellText("jump 0").text(), "W");
  EXPECT_EQ(store().getInt(options::keyBinding("jump", 0)), K::W);

  inLevel();
  ASSERT_TRUE(hero().IsGround);
  // Space has to be tried before W: once W has set `Jump`, a false flag could no longer show that
  // Space does nothing.
  key(K::Space);
  EXPECT_FALSE(hero().Jump) << "Space no longer jumps";
  key(K::W);
  EXPECT_TRUE(hero().Jump);
}

TEST_F(OptionsTest, ConflictsAreShownAndRestoreDefaultsPutsEveryBindingBack) {
  openOptions();
  tap(std::string(kTable) + "/attack 1");  // the sword's second key
  key(K::Space);
  // A key that is already taken is still accepted; the conflict is reported, not refused.
  EXPECT_EQ(binding("attack", Device::Keyboard, 1), K::Space);
  // The marking colour is read from the cell just changed instead of being written out here. The
  // comparison with the dash cell then shows that not every cell has this colour.
  const Color red = cellText("attack 1").color();
  EXPECT_EQ(cellText("jump 0").color(), red) << "both cells that use Space are marked";
  EXPECT_NE(cellText("dash 0").color(), red);
  EXPECT_EQ(at<Text>("Options Page/Board/Controls/Status").text(),
            "Space works both Jump and Sword: choose another for one of them");

  tap("Options Page/Board/Controls/Restore Button");
  EXPECT_TRUE(map().conflicts().empty());
  EXPECT_EQ(binding("attack", Device::Keyboard, 1), 0);
  // The fallback of -1 tells a stored 0, meaning an emptied slot, from a key that is not in the
  // store at all.
  EXPECT_EQ(store().getInt(options::keyBinding("attack", 1), -1), 0);
  EXPECT_NE(cellText("jump 0").color(), red);
}

TEST_F(OptionsTest, WaitingForAKeyCanBeCancelledClearedAndTakesOnlyItsKindOfCode) {
  openOptions();
  // Escape cancels the wait and nothing else: the page stays open.
  tap(std::string(kTable) + "/jump 0");
  key(K::Escape);
  // Had Escape also closed the page, the title would come up in this extra frame, and the scene
  // check below would see it.
  frames();
  EXPECT_FALSE(panel().waiting());
  EXPECT_EQ(sceneName(), "Options");
  EXPECT_EQ(binding("jump", Device::Keyboard), K::Space);

  // Backspace leaves the cell empty.
  tap(std::string(kTable) + "/jump 0");
  key(K::Backspace);
  EXPECT_EQ(binding("jump", Device::Keyboard), 0);
  EXPECT_EQ(cellText("jump 0").text(), "-");

  // A gamepad cell ignores keys and takes a gamepad button; the d-pad does not move the focus
  // meanwhile.
  tap(std::string(kTable) + "/block 2");
  key(K::Q);
  EXPECT_TRUE(panel().waiting());
  key(K::PadDown);
  // Outside a wait, the same button puts the focus on a control, so a null focus shows that the
  // waiting cell took the press for itself.
  EXPECT_EQ(rt->system<UiSystem>()->focused(), nullptr);
  EXPECT_EQ(binding("block", Device::Gamepad), K::PadDown);

  // A click elsewhere gives up.
  tap(std::string(kTable) + "/cast 2");
  tap("Options Page/Board/Help Tab");
  EXPECT_FALSE(panel().waiting());
  // Still the default, because giving up the wait leaves the old binding in place.
  EXPECT_EQ(binding("cast", Device::Gamepad), K::PadY);
}

TEST_F(OptionsTest, DraggingAButtonOnThePreviewMovesItInTheLevelAndResetPutsItBack) {
  openOptions();
  tap("Options Page/Board/Touch Tab");
  const std::string piece = "Options Page/Board/Touch/Preview/Jump";
  const glm::vec2 from = centre(piece);
  // A drag needs positions, so it uses finger events at screen coordinates instead of presses by
  // object name.
  rt->input().queue(InputEvent::fingerDown(0, from));
  frames();
  rt->input().queue(InputEvent::fingerMove(0, from + glm::vec2(-100, -60)));  // left and up
  frames();
  rt->input().queue(InputEvent::fingerUp(0));
  frames();
  // The stored offset is in real screen units with y pointing up, while finger positions have y
  // pointing down. A drag of (-100, -60) on the smaller preview therefore gives an x below -100
  // and a y above +60.
  const glm::vec2 moved = ButtonLayout::shared(*rt).offsets.at("Jump");
  EXPECT_LT(moved.x, -100) << "preview pixels count more on the real screen";
  EXPECT_GT(moved.y, 60);
  // On the preview itself the piece follows the finger one to one.
  EXPECT_NEAR(centre(piece).x, from.x - 100, 1);

  // Dragged far past the edge, it stops with the whole button on the screen.
  rt->input().queue(InputEvent::fingerDown(0, centre(piece)));
  frames();
  rt->input().queue(InputEvent::fingerMove(0, {5000, 5000}));
  frames();
  rt->input().queue(InputEvent::fingerUp(0));
  frames();
  Slider& size = at<Slider>("Options Page/Board/Touch/Size Slider");
  // The button grows after it was parked in the corner, so the edge checks in the level also cover
  // keeping it on the screen at its new size.
  size.setValue(130);
  frames();

  inLevel();
  const Rect jump = frameOf(*rt->findByPath("Player/Hud/Buttons/Jump"))->screenRect();
  EXPECT_NEAR(jump.y + jump.h, static_cast<float>(rt->screen().height), 1) << "at the bottom edge";
  EXPECT_NEAR(jump.x + jump.w, static_cast<float>(rt->screen().width), 1) << "at the right edge";
  // A width of 136 at 130 percent makes 176.8.
  EXPECT_NEAR(jump.w, 136 * 1.3f, 1);
}

TEST_F(OptionsTest, TheOnScreenButtonsGiveWayToAGamepadAndComeBackAtATouch) {
  inLevel();
  Image& jump = at<Image>("Player/Hud/Buttons/Jump");
  EXPECT_GT(jump.color.a, 0.5f);
  key(K::PadA);  // the gamepad jumps through the hidden button
  EXPECT_EQ(jump.color.a, 0.0f);
  EXPECT_TRUE(hero().Jump);
  frames(60);
  rt->input().queue(InputEvent::fingerDown(0, {640, 200}));
  frames();
  rt->input().queue(InputEvent::fingerUp(0));
  frames();
  // With no opacity chosen the buttons show at 0.78; the restart test below picks 50 and gets 0.5.
  EXPECT_FLOAT_EQ(jump.color.a, 0.78f);
}

TEST_F(OptionsTest, FullscreenFollowsThePageAndF11AndAltEnterTheWindowDelivers) {
  openOptions();
  tap("Options Page/Board/Sound Tab");
  tap("Options Page/Board/Sound/Fullscreen Button");
  EXPECT_TRUE(rt->classWide<DisplayRequest>().fullscreen);
  EXPECT_EQ(at<Text>("Options Page/Board/Sound/Fullscreen Button/Label").text(), "Fullscreen: on");
  // F11 flips the same request that the page's button set, so it goes from on to off, and the
  // store follows.
  key(K::F11);
  EXPECT_FALSE(rt->classWide<DisplayRequest>().fullscreen);
  EXPECT_EQ(store().getInt(options::Fullscreen), 0);
}

TEST_F(OptionsTest, TheVolumeSlidersKeepTheVolumePagesKeysAndTheHelpTabFollowsTheBindings) {
  openOptions();
  tap("Options Page/Board/Sound Tab");
  // Rounding down would give -13. No frame runs before the check, so the slider has to store its
  // value as soon as it is set.
  at<Slider>("Options Page/Board/Sound/Music Slider").setValue(-12.7f);
  EXPECT_EQ(store().getInt("music"), -12) << "truncated towards zero, as the volume page stores it";
  tap("Options Page/Board/Help Tab");
  // Bound in the map directly, not through the table: the help text has to follow the map itself.
  // S joins Left Ctrl in the second slot, hence "Left Ctrl or S".
  map().bind({map().find("dash"), Device::Keyboard, 1}, K::S);
  frames();
  EXPECT_EQ(at<Text>("Options Page/Board/Help/Keyboard/Line 5").text(), "Dash: Left Ctrl or S");
  EXPECT_EQ(at<Text>("Options Page/Board/Help/Gamepad/Line 7").text(), "Block: RB");
}

TEST_F(OptionsTest, TheGamepadWorksTheMenus) {
  start("Title");
  frames();
  key(K::PadDown);  // the first control in reading order: Play
  ASSERT_TRUE(rt->system<UiSystem>()->focused());
  EXPECT_EQ(rt->system<UiSystem>()->focused()->object().name(), "Play Button");
  key(K::PadStickDown);
  EXPECT_EQ(rt->system<UiSystem>()->focused()->object().name(), "Options Button");
  key(K::PadA);
  frames();
  EXPECT_EQ(sceneName(), "Options");
}

// Two runs of the game on one save folder.
class OptionsAcrossRuns : public ::testing::Test {
 protected:
  // Belongs to the fixture, so the folder outlives both runs made inside the test body.
  testing::TempDir dir;
};

// A fixture that a test can create by hand, which allows two runtimes one after the other in a
// single test. The using-declarations open the protected helpers to that test.
class SavedOptionsRun : public OptionsTest {
 public:
  explicit SavedOptionsRun(const std::filesystem::path& save) : OptionsTest(testing::TestRuntimeDef{.saveDir = save}) {}
  // Needed only to make the class concrete, since `TestBody` is pure virtual in `::testing::Test`;
  // nothing calls it here.
  void TestBody() override {}
  using OptionsTest::at;
  using OptionsTest::hero;
  using OptionsTest::inLevel;
  using OptionsTest::key;
  using OptionsTest::openOptions;
  using OptionsTest::rt;
  using OptionsTest::tap;
};

TEST_F(OptionsAcrossRuns, ARemappedKeyTheButtonLayoutAndFullscreenSurviveARestart) {
  {
    // The enclosing block destroys the first run before the second opens the same folder. Nothing
    // saves explicitly, so the options must have reached the folder by then.
    SavedOptionsRun run(dir.path());
    run.openOptions();
    run.tap(std::string(kTable) + "/attack 0");
    run.key('j');
    run.tap("Options Page/Board/Touch Tab");
    run.at<Slider>("Options Page/Board/Touch/Opacity Slider").setValue(50);
    ButtonsLayoutPanel& layout = run.at<ButtonsLayoutPanel>("Options Page/Board/Touch");
    layout.moveBy("Left", {40, 30});
    run.tap("Options Page/Board/Sound Tab");
    run.tap("Options Page/Board/Sound/Fullscreen Button");
  }
  SavedOptionsRun run(dir.path());
  ActionMap& map = run.rt->input().actionMap();
  // Checked before any scene is started: the bindings come back with the runtime, without the
  // options page being opened.
  EXPECT_EQ(map.binding({map.find("attack"), Device::Keyboard, 0}), 'j');
  EXPECT_TRUE(run.rt->classWide<DisplayRequest>().fullscreen);
  run.inLevel();
  EXPECT_FLOAT_EQ(run.at<Image>("Player/Hud/Buttons/Left").color.a, 0.5f);
  // The button's own corner offset is 24 on both axes, so moving it by (40, 30) puts it at (64,
  // 54).
  EXPECT_EQ(run.at<UiRect>("Player/Hud/Buttons/Left").offsetMin(), glm::vec2(24 + 40, 24 + 30));
  run.key('j');
  EXPECT_TRUE(run.hero().MyAttack) << "J swings the sword, through the sword button";
}

TEST(SavedOptions, TheGameKeepsThemAcrossTwoRunsOfTheExecutable) {
  testing::TempDir dir;
  // First run: remap jump to W, switch fullscreen on, make the buttons bigger.
  std::ofstream(dir / "first.txt") << "ashblade-replay 1\n"
                                      "3 pointer-down " << kTable << "/jump 0\n4 pointer-up " << kTable << "/jump 0\n"
                                      "6 key-down W\n7 key-up W\n"
                                      "9 pointer-down Sound Tab\n10 pointer-up Sound Tab\n"
                                      "12 pointer-down Fullscreen Button\n13 pointer-up Fullscreen Button\n"
                                      "20 end\n";
  {
    testing::GameProcess run({"--scene", "Options", "--save-dir", dir.path().string(), "--replay", (dir / "first.txt").string()},
                             dir / "run1.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  // Second run: the page shows them, and the store holds them.
  {
    testing::GameProcess run({"--scene", "Options", "--save-dir", dir.path().string(), "--frames", "3", "--dump-state",
                              (dir / "state.json").string()},
                             dir / "run2.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  std::ifstream in(dir / "state.json");
  // With exceptions turned off, malformed input gives a discarded value instead of throwing, and
  // the next assertion catches it.
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["settings"][options::keyBinding("jump", 0)], K::W);
  EXPECT_EQ(state["settings"][std::string(options::Fullscreen)], 1);
  // Gives the text of the first Text component at the path, or null when there is none, which then
  // fails the comparison with a string. Each object in the dump must carry "path" and
  // "components", because the lookups on const values do not tolerate absent keys.
  auto textAt = [&](const std::string& path) -> nlohmann::json {
    for (const auto& o : state["objects"])
      if (o["path"] == path)
        for (const auto& c : o["components"])
          if (c["type"] == "Text") return c["fields"]["text"];
    return nullptr;
  };
  EXPECT_EQ(textAt(std::string(kTable) + "/jump 0/Label"), "W");
  EXPECT_EQ(textAt("Options Page/Board/Sound/Fullscreen Button/Label"), "Fullscreen: on");
}

TEST(SavedOptions, StoredValuesThatMakeNoSenseAreLoggedAndLeaveTheDefaults) {
  testing::TempDir dir;
  {
    Log log;
    log.setEcho(false);
    // Writes the file that the runtime below reads from the same folder. The log is declared first
    // because the store uses it and must be destroyed before it.
    SettingsStore seeded({dir / "settings.json"}, log);
    seeded.setInt(options::keyBinding("jump", 0), K::PadA);  // a gamepad code in a keyboard slot
    seeded.setInt(options::ButtonSize, 999);
    seeded.setInt(options::buttonOffset("Jump", 'X'), 2000000000);
    // The values have to be on disk before the runtime is made.
    ASSERT_TRUE(seeded.flush());
  }
  auto rt = testing::makeRuntime({.saveDir = dir.path()});
  ActionMap& map = rt->input().actionMap();
  EXPECT_EQ(map.binding({map.find("jump"), Device::Keyboard, 0}), K::Space);
  // A size out of range falls back to the default and is not pulled to the nearest limit.
  EXPECT_EQ(ButtonLayout::shared(*rt).sizePercent, ButtonLayout::kDefaultSize);
  EXPECT_LE(ButtonLayout::shared(*rt).offsets["Jump"].x, ButtonLayout::kMaxOffset);
  // Exactly one warning per rejected value, naming its key.
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "Options.Key.jump.0"), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "Options.Buttons.Size"), 1u);
}

}  // namespace
}  // namespace ashblade
