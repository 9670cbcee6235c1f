/*
 * Translates SDL events into queued input events and remembers what is held, so that everything
 * pressed can also be released. handle sorts the events: keys and mouse buttons go through key,
 * controller buttons and axes through padCode, and touches through finger. These keep the held
 * state in step with the queue, and releasePad and releaseEverything replay that state as releases
 * when a controller goes away or focus is lost. The result tells the caller whether the event was
 * used, ignored or asks the application to close.
 */
#include "platform/window/device_input.h"

#include <cmath>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/window/application_focus.h"
#include "platform/window/sdl_key_map.h"

namespace ashblade {

namespace {
// Returns 0 for a button without a game code, which callers treat as "none". The addition relies
// on the Pad codes running in SDL's button order: button 0 gives PadA, button 1 the code after it.
int padButtonCode(Uint8 button) {
  return button < SDL_CONTROLLER_BUTTON_MAX && button <= KeyCode::PadRight - KeyCode::PadA ? KeyCode::PadA + button : 0;
}
}  // namespace

DeviceInput::~DeviceInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void DeviceInput::key(int code, bool down) {
  if (down) {
    heldKeys_.insert(code);
    runtime_.input().queue(InputEvent::keyDown(code));
  } else {
    heldKeys_.erase(code);
    runtime_.input().queue(InputEvent::keyUp(code));
  }
}

// Game codes do not say which controller sent them, so holders are counted per code. If two pads
// press the same button, the count goes 0, 1, 2 and only the first press is queued; letting go
// takes it 2, 1, 0 and only the last release is queued.
void DeviceInput::padCode(SDL_JoystickID pad, int code, bool down) {
  std::set<int>& held = padHeld_[pad];
  // Drops a repeated state from the same pad. Counting it twice would keep the holder count from
  // returning to 0, and the key would stay down.
  if (down == (held.count(code) != 0)) return;
  int& holders = padHolders_[code];
  if (down) {
    held.insert(code);
    if (holders++ == 0) runtime_.input().queue(InputEvent::keyDown(code));
  } else {
    held.erase(code);
    if (--holders == 0) runtime_.input().queue(InputEvent::keyUp(code));
  }
}

void DeviceInput::releasePad(SDL_JoystickID pad) {
  auto it = padHeld_.find(pad);
  if (it == padHeld_.end()) return;
  // Loops over a copy, because padCode erases from the set being released.
  for (int code : std::set<int>(it->second)) padCode(pad, code, false);
  // Comes after the loop, since padCode would create the entry again through padHeld_[pad].
  padHeld_.erase(pad);
}

void DeviceInput::releaseEverything() {
  // A copy again: key erases from heldKeys_.
  for (int code : std::set<int>(heldKeys_)) key(code, false);
  altEnter_ = false;
  std::vector<SDL_JoystickID> pads;
  // The ids are gathered first because releasePad erases entries from padHeld_.
  for (const auto& [pad, held] : padHeld_) pads.push_back(pad);
  for (SDL_JoystickID pad : pads) releasePad(pad);
  if (mouseHeld_) {
    mouseHeld_ = false;
    // Ends the pointer only. The matching Mouse0 key-up was queued by the loop over heldKeys_,
    // where the left button is also recorded.
    runtime_.input().queue(InputEvent::pointerUpAt(mouseAt_));
  }
  for (const auto& [id, f] : fingers_) runtime_.input().queue(InputEvent::fingerUp(f.number));
  fingers_.clear();
}

void DeviceInput::focus(bool focused) {
  // Window focus events and background events both arrive here, so one change may be reported
  // twice; the second report does nothing.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) releaseEverything();
  applicationFocusChanged(runtime_, focused);
}

// Scales 0..1 to logical pixels: x = 0.25 on a screen 1000 wide gives 250.
glm::vec2 DeviceInput::touchPoint(float x, float y) const {
  const Screen& s = runtime_.screen();
  return {x * static_cast<float>(s.width), y * static_cast<float>(s.height)};
}

DeviceInput::Result DeviceInput::finger(const SDL_TouchFingerEvent& e) {
  const auto id = std::make_pair(e.touchId, e.fingerId);
  const glm::vec2 at = touchPoint(e.x, e.y);
  auto it = fingers_.find(id);
  if (e.type == SDL_FINGERDOWN) {
    // A second touch-down for a known finger first lifts the old pointer, so downs and ups stay
    // paired.
    if (it != fingers_.end()) runtime_.input().queue(InputEvent::fingerUp(it->second.number));  // missed lift
    std::set<int> used;
    // This finger's own old entry is skipped, which frees its number for use again.
    for (const auto& [other, f] : fingers_)
      if (other != id) used.insert(f.number);
    // Takes the lowest free number: with 0 and 2 in use, the new finger becomes 1.
    int number = 0;
    while (used.count(number)) ++number;
    fingers_[id] = {number, at};
    runtime_.input().queue(InputEvent::fingerDown(number, at));
    return Result::Used;
  }
  if (it == fingers_.end()) return Result::Ignored;  // it touched down before the game saw it
  Finger& f = it->second;
  // A lift at a new position queues the move before the lift, because the lift event carries no
  // position.
  if (at != f.at) {
    f.at = at;
    runtime_.input().queue(InputEvent::fingerMove(f.number, at));
  }
  if (e.type == SDL_FINGERUP) {
    runtime_.input().queue(InputEvent::fingerUp(f.number));
    fingers_.erase(it);
  }
  return Result::Used;
}

DeviceInput::Result DeviceInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Result::Close;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return Result::Close;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
      else return Result::Ignored;
      return Result::Used;
    case SDL_APP_WILLENTERBACKGROUND:
      focus(false);
      return Result::Used;
    case SDL_APP_DIDENTERFOREGROUND:
      focus(true);
      return Result::Used;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return Result::Ignored;
      std::optional<int> code = gameKeyFromSdl(event.key.keysym.sym);
      if (!code) return Result::Ignored;
      const bool down = event.type == SDL_KEYDOWN;
      // Alt+Enter is the fullscreen key, not a Return for the menus.
      if (*code == KeyCode::Return) {
        // heldKeys_ is emptied when focus is lost, so the modifier flags of the event are checked
        // as well.
        const bool alt = heldKeys_.count(KeyCode::LeftAlt) || heldKeys_.count(KeyCode::RightAlt) ||
                         (event.key.keysym.mod & KMOD_ALT) != 0;
        if (down && alt) altEnter_ = true;
        // The flag, not the current Alt state, decides the release. If Alt is let go before
        // Return, the key-up still goes out as F11; otherwise F11 would stay held and Return would
        // get a release without a press.
        if (altEnter_) {
          key(KeyCode::F11, down);
          if (!down) altEnter_ = false;
          return Result::Used;
        }
      }
      key(*code, down);
      return Result::Used;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return Result::Ignored;  // the finger events carry it
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          // Ignores a press while already held and a release while not held, such as the real
          // button-up that follows releaseEverything.
          if (down == mouseHeld_) return Result::Ignored;
          mouseHeld_ = down;
          mouseAt_ = at;
          runtime_.input().queue(down ? InputEvent::pointerDownAt(at) : InputEvent::pointerUpAt(at));
          key(KeyCode::Mouse0, down);
          return Result::Used;
        case SDL_BUTTON_RIGHT: key(KeyCode::Mouse1, down); return Result::Used;
        case SDL_BUTTON_MIDDLE: key(KeyCode::Mouse2, down); return Result::Used;
        default: return Result::Ignored;
      }
    }
    case SDL_MOUSEMOTION: {
      // Only drags matter: hovering presses nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return Result::Ignored;
      // Kept up to date so that a release forced by focus loss happens where the pointer last was.
      mouseAt_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      runtime_.input().queue(InputEvent::pointerMoveAt(mouseAt_));
      return Result::Used;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return finger(event.tfinger);

    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) {
        runtime_.log().warning(std::string("cannot open a game controller: ") + SDL_GetError());
        return Result::Ignored;
      }
      // SDL puts a device index in the added event but an instance id in the removed, button and
      // axis events, so the maps are keyed by instance id.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (controllers_.count(id)) {
        // Opening an open controller again returns the same handle with one more reference; this
        // close gives back only that reference.
        SDL_GameControllerClose(c);  // already open
      } else {
        controllers_[id] = c;
        const char* name = SDL_GameControllerName(c);
        runtime_.log().info(std::string("game controller connected: ") + (name ? name : "unnamed"));
      }
      return Result::Used;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_JoystickID id = event.cdevice.which;
      // Done even if the controller is not in controllers_, so none of its codes stay held.
      releasePad(id);
      if (auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        runtime_.log().info("game controller removed");
      }
      return Result::Used;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return controllerButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
      return controllerAxis(event.caxis);
    default:
      return Result::Ignored;
  }
}

DeviceInput::Result DeviceInput::controllerButton(const SDL_ControllerButtonEvent& e) {
  const int code = padButtonCode(e.button);
  if (!code) return Result::Ignored;
  padCode(e.which, code, e.state == SDL_PRESSED);
  return Result::Used;
}

DeviceInput::Result DeviceInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
  // A value of 16384 gives just over 0.5 and presses; 16383 gives just under and does not.
  const float v = static_cast<float>(e.value) / 32767.0f;
  // Pressed past kStickPress, let go below kStickRelease, held in between; a stick thrown
  // straight across lets go of one side before it presses the other.
  auto pair = [&](int negative, int positive) {
    // The first pass only releases and the second only presses. Going from -1 to 1, the negative
    // side now has travel -1, below 0.3, and is released; then the positive side, at 1, is
    // pressed. At 0.4 neither test passes on the positive side, so it keeps its state.
    for (bool pressing : {false, true})
      for (auto [code, travel] : {std::pair{negative, -v}, std::pair{positive, v}}) {
        // Code 0 marks a direction that does not exist, as for the triggers, which travel from 0
        // upwards only.
        if (!code) continue;
        const bool held = padHeld_[e.which].count(code) != 0;
        if (pressing && !held && travel >= kStickPress) padCode(e.which, code, true);
        if (!pressing && held && travel < kStickRelease) padCode(e.which, code, false);
      }
  };
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      pair(KeyCode::PadStickLeft, KeyCode::PadStickRight);
      return Result::Used;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      pair(KeyCode::PadStickUp, KeyCode::PadStickDown);
      return Result::Used;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      pair(0, KeyCode::PadLeftTrigger);
      return Result::Used;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      pair(0, KeyCode::PadRightTrigger);
      return Result::Used;
    default:
      return Result::Ignored;
  }
}

}  // namespace ashblade
