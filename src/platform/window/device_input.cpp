#include "platform/window/device_input.h"

#include <cmath>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/window/application_focus.h"
#include "platform/window/sdl_key_map.h"

namespace ashblade {

namespace {
const char* actionForKey(int code) {
  switch (code) {
    case KeyCode::LeftArrow:
    case KeyCode::A: return "left";
    case KeyCode::RightArrow:
    case KeyCode::D: return "right";
    default: return nullptr;
  }
}

const char* actionForButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_A: return "jump";
    case SDL_CONTROLLER_BUTTON_X: return "attack";
    case SDL_CONTROLLER_BUTTON_B: return "dash";
    case SDL_CONTROLLER_BUTTON_Y: return "cast";
    default: return nullptr;
  }
}

std::string padSource(SDL_JoystickID id) { return "pad" + std::to_string(id) + ":"; }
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

void DeviceInput::hold(const std::string& action, const std::string& source, bool down) {
  std::set<std::string>& sources = actionSources_[action];
  bool wasHeld = !sources.empty();
  if (down) sources.insert(source);
  else sources.erase(source);
  if (!wasHeld && !sources.empty()) runtime_.input().queue(InputEvent::press(action));
  if (wasHeld && sources.empty()) runtime_.input().queue(InputEvent::release(action));
}

void DeviceInput::releaseSource(const std::string& sourcePrefix) {
  for (auto& [action, sources] : actionSources_) {
    std::vector<std::string> gone;
    for (const std::string& s : sources)
      if (s.rfind(sourcePrefix, 0) == 0) gone.push_back(s);
    for (const std::string& s : gone) hold(action, s, false);
  }
}

void DeviceInput::releaseEverything() {
  releaseSource("");
  for (int code : std::set<int>(heldKeys_)) key(code, false);
  stick_.clear();
}

void DeviceInput::focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) releaseEverything();
  applicationFocusChanged(runtime_, focused);
}

glm::vec2 DeviceInput::touchPoint(float x, float y) const {
  const Screen& s = runtime_.screen();
  return {x * static_cast<float>(s.width), y * static_cast<float>(s.height)};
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
      bool down = event.type == SDL_KEYDOWN;
      key(*code, down);
      if (const char* action = actionForKey(*code)) hold(action, "key:" + std::to_string(*code), down);
      return Result::Used;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return Result::Ignored;  // the finger events carry it
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          runtime_.input().queue(down ? InputEvent::pointerDownAt(at) : InputEvent::pointerUpAt(at));
          key(KeyCode::Mouse0, down);
          return Result::Used;
        case SDL_BUTTON_RIGHT: key(KeyCode::Mouse1, down); return Result::Used;
        case SDL_BUTTON_MIDDLE: key(KeyCode::Mouse2, down); return Result::Used;
        default: return Result::Ignored;
      }
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      glm::vec2 at = touchPoint(event.tfinger.x, event.tfinger.y);
      runtime_.input().queue(event.type == SDL_FINGERDOWN ? InputEvent::pointerDownAt(at) : InputEvent::pointerUpAt(at));
      return Result::Used;
    }

    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) {
        runtime_.log().warning(std::string("cannot open a game controller: ") + SDL_GetError());
        return Result::Ignored;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (controllers_.count(id)) SDL_GameControllerClose(c);  // already open
      else controllers_[id] = c;
      return Result::Used;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_JoystickID id = event.cdevice.which;
      releaseSource(padSource(id));
      if (auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      stick_.erase(id);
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
  bool down = e.state == SDL_PRESSED;
  if (e.button == SDL_CONTROLLER_BUTTON_START) {
    key(KeyCode::Escape, down);
    return Result::Used;
  }
  const char* action = actionForButton(e.button);
  if (!action) return Result::Ignored;
  hold(action, padSource(e.which) + "button" + std::to_string(e.button), down);
  return Result::Used;
}

DeviceInput::Result DeviceInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX) return Result::Ignored;
  float x = static_cast<float>(e.value) / 32767.0f;
  int& direction = stick_[e.which];
  int now = direction;
  if (std::abs(x) >= kStickPress) now = x < 0 ? -1 : 1;
  else if (std::abs(x) < kStickRelease) now = 0;
  if (now == direction) return Result::Used;
  std::string source = padSource(e.which) + "stick";
  if (direction != 0) hold(direction < 0 ? "left" : "right", source, false);
  if (now != 0) hold(now < 0 ? "left" : "right", source, true);
  direction = now;
  return Result::Used;
}

}  // namespace ashblade
