#pragma once
// One input event as devices, tests and replay files deliver it to the next frame.
//
// Pointers are the mouse (kMouse) and each finger on the screen (0, 1, 2 ...: a finger keeps its
// number from touching down until it lifts). A pointer event either names the object it presses
// (tests and replays: a name, or a path such as "Player/Hud/Buttons/Jump") or carries a screen
// position in pixels (top-left origin).

#include <string>

#include <glm/vec2.hpp>

namespace ashblade {

struct InputEvent {
  enum class Kind {
    KeyDown,        // code: a key or gamepad button went down
    KeyUp,          // code
    ActionPress,    // name: a named on-screen action, e.g. "left"
    ActionRelease,  // name
    PointerDown,    // pointer, and name or screen
    PointerMove,    // pointer, screen
    PointerUp,      // pointer; name or screen when known
  };
  static constexpr int kMouse = -1;

  Kind kind = Kind::KeyDown;
  int code = 0;
  std::string name;
  /// Screen position in pixels, when hasScreen.
  glm::vec2 screen{0, 0};
  bool hasScreen = false;
  /// Which pointer: kMouse, or a finger number (0 and up).
  int pointer = kMouse;
  /// "file:line" of the replay line the event came from; empty for live input. Names the line
  /// when the event refers to an object or action that does not exist.
  std::string origin;

  static InputEvent keyDown(int code) { return {Kind::KeyDown, code}; }
  static InputEvent keyUp(int code) { return {Kind::KeyUp, code}; }
  static InputEvent press(std::string action) { return {Kind::ActionPress, 0, std::move(action)}; }
  static InputEvent release(std::string action) { return {Kind::ActionRelease, 0, std::move(action)}; }
  /// The mouse pressed / released on the named object (name or path).
  static InputEvent pointerDown(std::string object) { return {Kind::PointerDown, 0, std::move(object)}; }
  static InputEvent pointerUp(std::string object) { return {Kind::PointerUp, 0, std::move(object)}; }
  /// The mouse at a screen position.
  static InputEvent pointerDownAt(glm::vec2 p) { return {Kind::PointerDown, 0, {}, p, true}; }
  static InputEvent pointerMoveAt(glm::vec2 p) { return {Kind::PointerMove, 0, {}, p, true}; }
  static InputEvent pointerUpAt(glm::vec2 p) { return {Kind::PointerUp, 0, {}, p, true}; }
  /// A finger touching down, moving, and lifting (where it last was).
  static InputEvent fingerDown(int finger, glm::vec2 p) { return {Kind::PointerDown, 0, {}, p, true, finger}; }
  static InputEvent fingerMove(int finger, glm::vec2 p) { return {Kind::PointerMove, 0, {}, p, true, finger}; }
  static InputEvent fingerUp(int finger) { return {Kind::PointerUp, 0, {}, {0, 0}, false, finger}; }

  bool isPointer() const {
    return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp;
  }
  bool isFinger() const { return isPointer() && pointer >= 0; }

  /// The same input, wherever it came from.
  friend bool operator==(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.code == b.code && a.name == b.name && a.screen == b.screen &&
           a.hasScreen == b.hasScreen && a.pointer == b.pointer;
  }
};

}  // namespace ashblade
