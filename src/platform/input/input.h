#pragma once
// Input state of the current frame. Events queued between frames (by a device, a test or a replay)
// become visible when the next frame begins, so every fixed step and frame update of that frame
// sees the same "went down" keys.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace ashblade {

class Input {
 public:
  /// Queues an event for the next frame.
  void queue(InputEvent event) { pending_.push_back(std::move(event)); }

  /// The key went down during the current frame.
  bool keyDown(int code) const { return down_.count(code) != 0; }
  bool keyUp(int code) const { return up_.count(code) != 0; }
  bool key(int code) const { return held_.count(code) != 0; }

  /// A named on-screen action was pressed / released during the current frame, or is held.
  bool actionPressed(std::string_view name) const;
  bool actionReleased(std::string_view name) const;
  bool actionHeld(std::string_view name) const;

  /// Everything that arrived for the current frame, in order.
  const std::vector<InputEvent>& events() const { return current_; }

  /// Moves queued events into the current frame. Called by the runtime at the start of a frame.
  void beginFrame();

 private:
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> current_;
  std::set<int> down_, up_, held_;
  std::set<std::string, std::less<>> pressed_, released_, actionsHeld_;
};

}  // namespace ashblade
