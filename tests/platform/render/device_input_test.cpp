// SDL device events as the game's input: key codes, pointers (the mouse and each finger),
// controllers and the loss of focus.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/key_codes.h"
#include "platform/settings/settings_store.h"
#include "platform/window/device_input.h"
#include "platform/window/sdl_key_map.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Feeds hand-built SDL events to DeviceInput and compares the input events that come out with
// exact lists, order included. The builder functions zero an SDL_Event and fill in a few fields,
// and the fixture's queued() starts an input frame and returns what arrived since the previous
// one. State carries over between events within a test, such as held keys, finger numbers and the
// stick's side, so the order of the handle calls is part of each case. The focus and close tests
// make their own runtime and also look at saved settings, component callbacks and handle's result.
TEST(WindowKeyMap, MapsSdlKeysToTheGamesCodes) {
  struct Case {
    SDL_Keycode sdl;
    // A plain int, because some rows give the expected code as a character or number, such as 'z'
    // or 282 for F1.
    int game;
  };
  const Case cases[] = {
      {SDLK_SPACE, KeyCode::Space},      {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_RETURN, KeyCode::Return},
      {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},          {SDLK_a, KeyCode::A},
      {SDLK_d, KeyCode::D},              {SDLK_q, KeyCode::Q},                 {SDLK_z, 'z'},
      {SDLK_0, KeyCode::Alpha0},         {SDLK_1, KeyCode::Alpha1},            {SDLK_9, 57},
      {SDLK_COMMA, ','},                 {SDLK_SLASH, '/'},                    {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow},   {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_DELETE, 127},                  {SDLK_F1, 282},
      {SDLK_F12, 293},                   {SDLK_F15, 296},                      {SDLK_KP_0, 256},
      {SDLK_KP_9, 265},                  {SDLK_KP_ENTER, 271},                 {SDLK_LALT, 308},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gameKeyFromSdl(c.sdl), std::optional<int>(c.game)) << SDL_GetKeyName(c.sdl);
  }
  // Keys without a game code must give an empty optional, not some default code that could pass
  // for a real key.
  for (SDL_Keycode unknown : {SDLK_VOLUMEUP, SDLK_AUDIOPLAY, SDLK_UNKNOWN}) {
    EXPECT_EQ(gameKeyFromSdl(unknown), std::nullopt) << unknown;
  }
}

SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // Only the key symbol is set and keysym.mod stays 0, so the Alt+Return case below depends on the
  // Alt key event sent before it, not on a modifier flag.
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event mouseEvent(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  // The event type alone tells press from release here, since button.state stays 0. The zeroed
  // which also marks the event as coming from a real mouse rather than a touch.
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event padButton(Uint8 button, bool down, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event padStick(float x, SDL_JoystickID pad = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // Scales -1..1 to SDL's signed 16-bit axis range, so -0.8 becomes -26213. An x outside that
  // range would not fit the cast.
  e.caxis.value = static_cast<Sint16>(x * 32767);
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class WindowDeviceInput : public ::testing::Test {
 protected:
  /// Events the devices queued since the last call.
  std::vector<InputEvent> queued() {
    // Events become readable only once a frame begins. The list is returned by value, so a later
    // call does not change one already taken.
    rt->input().beginFrame();
    return rt->input().events();
  }
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  // Built from *rt, so it must stay declared after rt, which also makes it go first on
  // destruction.
  DeviceInput devices{*rt};
};

// The repeated Space and the unmapped volume key add nothing to the first list. In the second, Alt
// still reports its own press, and Return is turned into F11 only when it goes down with Alt held.
// Its release must use the same code, or F11 would stay held.
TEST_F(WindowDeviceInput, KeysQueueTheirCodesAndAltEnterIsTheFullscreenKey) {
  devices.handle(keyEvent(SDLK_SPACE, true));
  devices.handle(keyEvent(SDLK_SPACE, true, /*repeat=*/true));
  devices.handle(keyEvent(SDLK_a, true));
  devices.handle(keyEvent(SDLK_VOLUMEUP, true));
  EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::keyDown(KeyCode::Space), InputEvent::keyDown(KeyCode::A)}));

  devices.handle(keyEvent(SDLK_LALT, true));
  devices.handle(keyEvent(SDLK_RETURN, true));
  devices.handle(keyEvent(SDLK_LALT, false));
  devices.handle(keyEvent(SDLK_RETURN, false));  // Alt let go first: still the F11 that went down
  devices.handle(keyEvent(SDLK_RETURN, true));
  EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::keyDown(KeyCode::LeftAlt), InputEvent::keyDown(KeyCode::F11),
                                               InputEvent::keyUp(KeyCode::LeftAlt), InputEvent::keyUp(KeyCode::F11),
                                               InputEvent::keyDown(KeyCode::Return)}));
}

SDL_Event motionEvent(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window, 0 to 1, with y counted from the top.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The left button yields both a pointer event and a Mouse0 key, while the right one yields only
// its key. The first motion is missing from the list because no button was down.
TEST_F(WindowDeviceInput, TheMouseIsOnePointerAndSdlsCopiesOfTouchesAreIgnored) {
  devices.handle(motionEvent(10, 10));  // hovering presses nothing
  devices.handle(mouseEvent(SDL_BUTTON_LEFT, true, 100, 50));
  devices.handle(motionEvent(105, 52));
  devices.handle(mouseEvent(SDL_BUTTON_LEFT, false, 110, 55));
  devices.handle(mouseEvent(SDL_BUTTON_RIGHT, true, 10, 10));
  SDL_Event fromTouch = mouseEvent(SDL_BUTTON_LEFT, true, 5, 5);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger: the finger counts
  EXPECT_EQ(devices.handle(fromTouch), DeviceInput::Result::Ignored);
  EXPECT_EQ(devices.handle(motionEvent(6, 6, SDL_TOUCH_MOUSEID)), DeviceInput::Result::Ignored);
  EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::pointerDownAt({100, 50}), InputEvent::keyDown(KeyCode::Mouse0),
                                               InputEvent::pointerMoveAt({105, 52}), InputEvent::pointerUpAt({110, 55}),
                                               InputEvent::keyUp(KeyCode::Mouse0), InputEvent::keyDown(KeyCode::Mouse1)}));
}

// Fractions are scaled by the 1280x592 screen: (0.5, 0.25) becomes (640, 148), and 0.9 of the
// height becomes 532.8. Finger 9001 gets number 0 and finger 42 gets 1; finger 7 then reuses 0
// while 1 is still taken.
TEST_F(WindowDeviceInput, EachFingerIsAPointerOfItsOwnNumberedFromZero) {
  // SDL's finger ids are arbitrary; the game numbers fingers by the lowest free number.
  devices.handle(fingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  devices.handle(fingerEvent(SDL_FINGERDOWN, 42, 0.1f, 0.9f));
  devices.handle(fingerEvent(SDL_FINGERMOTION, 9001, 0.6f, 0.25f));
  // The finger-up event carries no position, so the last stretch is queued first as a move to 0.7
  // * 1280 = 896.
  devices.handle(fingerEvent(SDL_FINGERUP, 9001, 0.7f, 0.25f));  // lifted a little further on
  devices.handle(fingerEvent(SDL_FINGERDOWN, 7, 0.2f, 0.5f));     // takes the freed number 0
  devices.handle(fingerEvent(SDL_FINGERUP, 42, 0.1f, 0.9f));
  EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::fingerDown(0, {640, 148}), InputEvent::fingerDown(1, {128, 532.8f}),
                                               InputEvent::fingerMove(0, {768, 148}), InputEvent::fingerMove(0, {896, 148}),
                                               InputEvent::fingerUp(0), InputEvent::fingerDown(0, {256, 296}),
                                               InputEvent::fingerUp(1)}));
  EXPECT_EQ(devices.handle(fingerEvent(SDL_FINGERUP, 555, 0, 0)), DeviceInput::Result::Ignored);  // never seen down
}

TEST_F(WindowDeviceInput, ControllerButtonsAndStickAreGamepadCodes) {
  struct Case {
    Uint8 button;
    int code;
  };
  for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA}, Case{SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
                 Case{SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
                 Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder},
                 Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PadLeft},
                 Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::PadRight}}) {
    devices.handle(padButton(c.button, true));
    devices.handle(padButton(c.button, false));
    EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::keyDown(c.code), InputEvent::keyUp(c.code)})) << c.code;
  }

  // The stick presses past half way and lets go only near the centre.
  devices.handle(padStick(-0.8f));
  // Still counts as held, because the release point is nearer the centre than the press point;
  // this keeps a stick hovering around one threshold from flickering.
  devices.handle(padStick(-0.4f));
  EXPECT_EQ(queued(), std::vector<InputEvent>{InputEvent::keyDown(KeyCode::PadStickLeft)});
  devices.handle(padStick(-0.1f));
  devices.handle(padStick(0.9f));
  // Jumps sides with no centred reading between, so the right side must be released before the
  // left one is pressed.
  devices.handle(padStick(-0.9f));  // straight across
  EXPECT_EQ(queued(), (std::vector<InputEvent>{InputEvent::keyUp(KeyCode::PadStickLeft),
                                               InputEvent::keyDown(KeyCode::PadStickRight),
                                               InputEvent::keyUp(KeyCode::PadStickRight),
                                               InputEvent::keyDown(KeyCode::PadStickLeft)}));
}

// The same button on two pads counts as one key, so the first pad's release queues nothing while
// the second still holds it. Removing that second pad has to release the key, since no button-up
// event will follow from it.
TEST_F(WindowDeviceInput, TwoControllersHoldAButtonUntilBothLetGoAndARemovedOneLetsGo) {
  devices.handle(padButton(SDL_CONTROLLER_BUTTON_A, true, 1));
  devices.handle(padButton(SDL_CONTROLLER_BUTTON_A, true, 2));
  devices.handle(padButton(SDL_CONTROLLER_BUTTON_A, false, 1));
  EXPECT_EQ(queued(), std::vector<InputEvent>{InputEvent::keyDown(KeyCode::PadA)});
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL puts the instance id here, the same kind of id that button events carry.
  removed.cdevice.which = 2;
  devices.handle(removed);
  EXPECT_EQ(queued(), std::vector<InputEvent>{InputEvent::keyUp(KeyCode::PadA)});
}

// Keeps each call in order, so a loss reported twice would show up as a second entry.
class FocusWatcher : public Component {
 public:
  std::vector<bool> seen;
  void onApplicationFocus(bool focused) override { seen.push_back(focused); }
};

TEST(WindowFocus, LosingFocusSavesSettingsReleasesKeysAndTellsComponents) {
  // Declared before the runtime so that the folder outlives whatever the runtime still writes on
  // destruction.
  testing::TempDir save;
  auto rt = testing::makeRuntime({.saveDir = save.path(), .installGame = false});
  DeviceInput devices(*rt);
  FocusWatcher& watcher = rt->createObject("Watcher").addComponent<FocusWatcher>();
  FocusWatcher& asleep = rt->createObject("Asleep").addComponent<FocusWatcher>();
  // An inactive object's components must not be told about focus; its list is checked to be empty
  // below.
  asleep.object().setActive(false);

  rt->store().setInt("coins", 42);
  devices.handle(keyEvent(SDLK_d, true));
  devices.handle(padButton(SDL_CONTROLLER_BUTTON_X, true));
  devices.handle(mouseEvent(SDL_BUTTON_LEFT, true, 30, 40));
  devices.handle(fingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  // Takes the presses out of the queue, leaving only the releases for the list compared at the
  // end.
  rt->input().beginFrame();

  devices.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  devices.handle(background);  // the same loss, told twice

  // Read before another frame runs, so the save must have happened inside the handling of the
  // focus loss.
  std::ifstream file(rt->settingsStore().file());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("coins"), std::string::npos) << "written at once, not on the store's schedule";
  EXPECT_EQ(watcher.seen, std::vector<bool>{false});
  EXPECT_TRUE(asleep.seen.empty());
  rt->input().beginFrame();
  // One release for each thing held, despite two loss events: keys first, then the mouse pointer
  // at its last position, then the finger. The keys do not follow the order they were pressed in,
  // as Mouse0 comes before PadX.
  EXPECT_EQ(rt->input().events(),
            (std::vector<InputEvent>{InputEvent::keyUp(KeyCode::D), InputEvent::keyUp(KeyCode::Mouse0),
                                     InputEvent::keyUp(KeyCode::PadX), InputEvent::pointerUpAt({30, 40}),
                                     InputEvent::fingerUp(0)}));

  devices.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
}

// Closing is reported through handle's return value, which the caller has to act on. The moved
// event shows that not every window event closes.
TEST(WindowClose, ClosingTheWindowOrQuittingAsksToClose) {
  auto rt = testing::makeRuntime({.installGame = false});
  DeviceInput devices(*rt);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(devices.handle(quit), DeviceInput::Result::Close);
  EXPECT_EQ(devices.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), DeviceInput::Result::Close);
  EXPECT_EQ(devices.handle(windowEvent(SDL_WINDOWEVENT_MOVED)), DeviceInput::Result::Ignored);
}

}  // namespace
}  // namespace ashblade
