#pragma once
// One input event as devices, tests and replay files deliver it to the next frame.

#include <string>

#include <glm/vec2.hpp>

namespace ashblade {

struct InputEvent {
  enum class Kind {
    KeyDown,        // code
    KeyUp,          // code
    ActionPress,    // name: a named on-screen action, e.g. "left"
    ActionRelease,  // name
    PointerDown,    // name: pointer pressed on the named object (replays, tests), or at `screen`
    PointerUp,      // name or screen
  };
  Kind kind = Kind::KeyDown;
  int code = 0;
  std::string name;
  /// Screen position in pixels (live pointer events); unused when `name` is set.
  glm::vec2 screen{0, 0};
  bool hasScreen = false;
  /// "file:line" of the replay line the event came from; empty for live input. Names the line
  /// when the event refers to an object or action that does not exist.
  std::string origin;

  static InputEvent keyDown(int code) { return {Kind::KeyDown, code, {}, {}, false}; }
  static InputEvent keyUp(int code) { return {Kind::KeyUp, code, {}, {}, false}; }
  static InputEvent press(std::string action) { return {Kind::ActionPress, 0, std::move(action), {}, false}; }
  static InputEvent release(std::string action) { return {Kind::ActionRelease, 0, std::move(action), {}, false}; }
  static InputEvent pointerDown(std::string object) { return {Kind::PointerDown, 0, std::move(object), {}, false}; }
  static InputEvent pointerUp(std::string object) { return {Kind::PointerUp, 0, std::move(object), {}, false}; }
  static InputEvent pointerDownAt(glm::vec2 p) { return {Kind::PointerDown, 0, {}, p, true}; }
  static InputEvent pointerUpAt(glm::vec2 p) { return {Kind::PointerUp, 0, {}, p, true}; }

  /// The same input, wherever it came from.
  friend bool operator==(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.code == b.code && a.name == b.name && a.screen == b.screen && a.hasScreen == b.hasScreen;
  }
};

}  // namespace ashblade
