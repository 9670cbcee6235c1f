#pragma once
// Delivers pointer events (the mouse and each finger) to the objects they press. Every pointer is
// tracked on its own:
//   - a press goes to the object under the pointer (or the named one) with onPointerDown, and the
//     release to that same object with onPointerUp, wherever the pointer is let go;
//   - an object pressed by several pointers gets one press, with the first, and one release, when
//     the last of them lets go, so lifting one finger releases only what that finger held;
//   - moving a pointer drags what it pressed (onPointerDrag), except for objects that follow the
//     pointer (Component::followsPointer, the on-screen game buttons): those are let go when the
//     finger slides off them, and one under the finger takes the press instead, so a thumb can
//     slide from Left to Right; a finger off the screen holds nothing.
// While a press, drag or release is delivered, current() tells where the pointer is and what is
// under it.

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/handle.h"
#include "platform/core/ref.h"
#include "platform/input/input_event.h"

namespace ashblade {

class Component;
class Runtime;
class SceneObject;

class PointerRouter {
 public:
  struct Delivery {
    int pointer = InputEvent::kMouse;
    /// Screen position, when the event had one.
    std::optional<glm::vec2> at;
    /// What lies under the pointer (for a release: whether it ends over the pressed object).
    SceneObject* over = nullptr;
  };

  explicit PointerRouter(Runtime& runtime) : runtime_(runtime) {}

  /// Handles one pointer event of the current frame.
  void handle(const InputEvent& event);
  /// Forgets this frame's presses; called when a frame begins.
  void beginFrame() { pressedThisFrame_.clear(); }

  /// The delivery in progress, or nullptr outside one.
  const Delivery* current() const { return current_ ? &*current_ : nullptr; }
  /// Objects pressed this frame, in order.
  const std::vector<Ref<SceneObject>>& pressedThisFrame() const { return pressedThisFrame_; }
  /// The object the pointer holds now, if any.
  SceneObject* held(int pointer) const;

  /// The object a pointer event names: a unique active object of that name, or the object at that
  /// path ("Canvas/Play Button", or its end "Buttons/Jump"); nullptr, with an error in the log,
  /// when none or several match. A press replayed from a file (`origin` is its "file:line") that
  /// names nothing is a fault of the replay, reported through the runtime.
  SceneObject* resolveNamed(std::string_view nameOrPath, const std::string& origin = {}, bool press = false) const;

 private:
  struct Pointer {
    Handle pressed;
    std::optional<glm::vec2> at;
  };
  SceneObject* pick(glm::vec2 screen) const;
  SceneObject* live(Handle h) const;
  int holders(const SceneObject& o) const;
  void press(SceneObject& o, const Delivery& d);
  void release(SceneObject& o, const Delivery& d);
  void moveTo(int id, Pointer& p, glm::vec2 at);
  void deliver(SceneObject& o, const Delivery& d, const char* callback, void (*call)(Component&));

  Runtime& runtime_;
  std::map<int, Pointer> pointers_;
  std::optional<Delivery> current_;
  std::vector<Ref<SceneObject>> pressedThisFrame_;
};

}  // namespace ashblade
