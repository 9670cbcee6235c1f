// The action map turns device keys and gamepad buttons into the game's keys and on-screen actions
// (the game's own controls file), follows remapping, shows conflicts, and refuses a bad file.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/action_map.h"
#include "platform/input/input.h"
#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace K = KeyCode;

// Fixture that fills a fresh Input with the bindings of the game's own controls.json. GoogleTest
// builds a new fixture for each test, so a key remapped or left held in one test never reaches the
// next. The tests send device events through frame() and then ask for the result in two forms:
// game keys through keyDown and keyUp, on-screen actions through actionPressed, actionHeld and
// actionReleased.
class GameControls : public ::testing::Test {
 protected:
  // The fatal assertion stands before the dereference: a controls file that does not load ends
  // SetUp with its error text, and GoogleTest then skips the test body.
  void SetUp() override {
    std::string error;
    auto actions = loadActionDefs(std::filesystem::path(ASHBLADE_CONTENT_DIR) / "controls.json", error);
    ASSERT_TRUE(actions) << error;
    in.actionMap().define(*actions);
  }
  // Queues the events and then begins one frame, so events passed together land in the same frame.
  // A press and its release need two calls to be seen as two steps.
  void frame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) in.queue(e);
    in.beginFrame();
  }
  // Names one binding by action, device and position. n counts from 0, and a list in the controls
  // file holds at most 2 entries, so the n = 5 used further down names no slot.
  ActionMap::Slot slot(const char* action, ActionMap::Device d, int n = 0) {
    return {in.actionMap().find(action), d, n};
  }
  Input in;
};

TEST_F(GameControls, DefaultBindingsGiveTheGamesKeysAndPressTheOnScreenButtons) {
  struct Case {
    int device;
    int gameKey;          // 0: none expected
    const char* action;   // nullptr: none expected
  };
  const Case cases[] = {
      {K::Space, K::Space, nullptr},         {K::Q, K::Q, nullptr},
      {K::Alpha1, K::Alpha1, nullptr},       {K::LeftControl, K::LeftControl, nullptr},
      {K::Escape, K::Escape, nullptr},       {K::E, K::E, "attack"},  // the sword key presses the sword button
      {K::A, K::A, "left"},                  {K::RightArrow, K::RightArrow, "right"},
      {K::PadA, 0, "jump"},                  {K::PadX, 0, "attack"},
      {K::PadB, 0, "dash"},                  {K::PadY, 0, "cast"},
      {K::PadRightShoulder, K::Q, nullptr},  {K::PadStart, K::Escape, nullptr},
      {K::PadStickLeft, 0, "left"},          {K::PadLeft, 0, "left"},
  };
  // Press and release take a frame each, so nothing is still held when the next row starts. That
  // matters because "left" appears in several rows, and an action is released only when its last
  // source lets go.
  for (const Case& c : cases) {
    frame({InputEvent::keyDown(c.device)});
    EXPECT_TRUE(in.deviceKeyDown(c.device));
    const std::string name = keyNameFromCode(c.device);
    if (c.gameKey) {
      EXPECT_TRUE(in.keyDown(c.gameKey)) << name;
    }
    // Asks for the device's own code as a game key. For E both codes are the same and the answer
    // is yes; for PadRightShoulder the game key is Q, so the shoulder button itself must not show
    // up as a game key.
    EXPECT_EQ(in.keyDown(c.device), c.gameKey == c.device) << name;
    EXPECT_EQ(in.anyActionChanged(), c.action != nullptr) << name;
    if (c.action) {
      EXPECT_TRUE(in.actionPressed(c.action)) << name;
    }
    frame({InputEvent::keyUp(c.device)});
    // Rows without a game key ask for code 0 here, which must not count as released.
    EXPECT_EQ(in.keyUp(c.gameKey), c.gameKey != 0) << name;
    // The && keeps a null action name from reaching actionReleased; such rows compare false with
    // false.
    EXPECT_EQ(c.action && in.actionReleased(c.action), c.action != nullptr) << name;
  }
}

TEST_F(GameControls, ARemappedKeyDoesTheJobOfTheKeyItReplaces) {
  // Replaces the first keyboard binding of jump, which was Space. The game goes on asking for
  // Space, so pressing W has to answer as Space.
  ASSERT_TRUE(in.actionMap().bind(slot("jump", ActionMap::Device::Keyboard), K::W));
  frame({InputEvent::keyDown(K::W)});
  EXPECT_TRUE(in.keyDown(K::Space)) << "W is the game's jump key now";
  // W goes up in the same frame as Space goes down, so W cannot be what answers for Space in the
  // checks that follow.
  frame({InputEvent::keyUp(K::W), InputEvent::keyDown(K::Space)});
  EXPECT_TRUE(in.deviceKeyDown(K::Space)) << "menus still see the key itself";
  EXPECT_FALSE(in.keyDown(K::Space)) << "Space no longer jumps";
  frame({InputEvent::keyUp(K::Space)});

  // Block moved to the gamepad's Y, which then both casts (its own default) and blocks.
  ASSERT_TRUE(in.actionMap().bind(slot("block", ActionMap::Device::Gamepad), K::PadY));
  // One button now feeds two actions: block yields the game key Q, as the right shoulder does by
  // default, while cast is an on-screen action.
  frame({InputEvent::keyDown(K::PadY)});
  EXPECT_TRUE(in.keyDown(K::Q));
  EXPECT_TRUE(in.actionPressed("cast"));
  // A conflict is reported from both slots that share the button, while jump, alone on W, stays
  // clear of it.
  EXPECT_TRUE(in.actionMap().inConflict(slot("block", ActionMap::Device::Gamepad)));
  EXPECT_TRUE(in.actionMap().inConflict(slot("cast", ActionMap::Device::Gamepad)));
  EXPECT_FALSE(in.actionMap().inConflict(slot("jump", ActionMap::Device::Keyboard)));

  // A slot takes only its own kind of code; a cleared slot does nothing.
  EXPECT_FALSE(in.actionMap().bind(slot("jump", ActionMap::Device::Keyboard), K::PadA));
  EXPECT_FALSE(in.actionMap().bind(slot("jump", ActionMap::Device::Gamepad), K::W));
  EXPECT_FALSE(in.actionMap().bind(slot("jump", ActionMap::Device::Keyboard, 5), K::W));
  // Code 0 is accepted and empties the slot, unlike the refused codes above, so E then no longer
  // presses attack.
  ASSERT_TRUE(in.actionMap().bind(slot("attack", ActionMap::Device::Keyboard), 0));
  frame({InputEvent::keyUp(K::PadY), InputEvent::keyDown(K::E)});
  EXPECT_FALSE(in.actionPressed("attack"));

  // Undoes the changes to jump, block and attack together. The empty conflict list also holds the
  // shipped controls file to defaults that do not clash.
  in.actionMap().restoreDefaults();
  EXPECT_TRUE(in.actionMap().conflicts().empty());
  EXPECT_EQ(in.actionMap().binding(slot("attack", ActionMap::Device::Keyboard)), K::E);
}

TEST_F(GameControls, AnActionHeldFromSeveralSourcesEndsWithTheLast) {
  frame({InputEvent::keyDown(K::A), InputEvent::keyDown(K::LeftArrow), InputEvent::keyDown(K::PadStickLeft)});
  EXPECT_TRUE(in.actionPressed("left"));
  frame({InputEvent::keyUp(K::A), InputEvent::keyUp(K::PadStickLeft)});
  // Two of the three sources are gone, but LeftArrow still holds the action, so no release may be
  // reported yet.
  EXPECT_FALSE(in.actionReleased("left"));
  EXPECT_TRUE(in.actionHeld("left"));
  // This event names the action directly instead of a device key. It must not use up the hold that
  // LeftArrow still has, or the action would end while the key is down.
  frame({InputEvent::release("left")});  // a replay's release of a press it never made
  EXPECT_TRUE(in.actionHeld("left"));
  frame({InputEvent::keyUp(K::LeftArrow)});
  EXPECT_TRUE(in.actionReleased("left"));
}

// One Input runs through all the rows, so each event has to replace the device before it. PadA and
// Space both arrive as keyDown, so the key code decides between gamepad and keyboard.
TEST(Input, RemembersTheDeviceUsedLast) {
  Input in;
  EXPECT_EQ(in.lastDevice(), Input::Device::None);
  struct Case {
    InputEvent event;
    Input::Device device;
  };
  for (const Case& c : {Case{InputEvent::keyDown(K::PadA), Input::Device::Gamepad},
                        Case{InputEvent::fingerDown(0, {1, 1}), Input::Device::Touch},
                        Case{InputEvent::keyDown(K::Space), Input::Device::Keyboard},
                        Case{InputEvent::pointerDownAt({1, 1}), Input::Device::Mouse}}) {
    in.queue(c.event);
    in.beginFrame();
    EXPECT_EQ(in.lastDevice(), c.device);
  }
}

TEST(ControlsFile, ABadFileIsRefusedWithWhatIsWrong) {
  testing::TempDir dir;
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"format": "other", "actions": []})", "\"format\": \"ashblade-controls\""},
      {R"({"format": "ashblade-controls", "actions": [{"label": "x"}]})", "action 1: needs a \"name\""},
      {R"({"format": "ashblade-controls", "actions": [{"name": "a", "gameKey": "Q"}, {"name": "a", "gameKey": "Q"}]})",
       "\"a\": named twice"},
      {R"({"format": "ashblade-controls", "actions": [{"name": "a"}]})", "needs a \"gameKey\" or a \"screenAction\""},
      {R"({"format": "ashblade-controls", "actions": [{"name": "a", "gameKey": "Q", "keys": ["NoSuchKey"]}]})",
       "'NoSuchKey', which is not a key"},
      {R"({"format": "ashblade-controls", "actions": [{"name": "a", "gameKey": "Q", "buttons": ["Space"]}]})",
       "which is not a gamepad button"},
      {R"({"format": "ashblade-controls", "actions": [{"name": "a", "gameKey": "Q", "keys": ["A", "B", "C"]}]})",
       "more than 2 entries"},
  };
  // The unnamed stream closes at the end of its statement, so the text is on disk before the load,
  // and opening it again replaces the previous row's file.
  for (const Case& c : cases) {
    std::ofstream(dir / "controls.json") << c.text;
    std::string error;
    EXPECT_FALSE(loadActionDefs(dir / "controls.json", error)) << c.text;
    EXPECT_NE(error.find("controls.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ashblade
