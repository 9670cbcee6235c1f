#pragma once
// Input state of the current frame. Events queued between frames (by a device, a test or a replay)
// become visible when the next frame begins.
//
// "Went down" has two views. Frame logic (frame updates, hooks, the UI) sees the keys pressed in
// the current frame. Physics logic, inside a fixed step, sees each press exactly once: a press is
// latched until the end of the next physics step, whichever frame that step comes in. So a tap on
// a display faster than the physics step (a frame without a step) still reaches the step, and a
// frame holding two steps hands it to the first only. A press that no step sees within
// kStepLatchSeconds of real time (the game is paused) is dropped, so keys pressed in a pause menu
// do not act once play resumes. A key held down does not repeat in either view.

#include <map>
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

  /// Longest real time a press waits for a physics step (see above).
  static constexpr double kStepLatchSeconds = 0.25;

  /// The key went down during the current frame; inside a physics step: since the end of the last
  /// physics step (and was not used up).
  bool keyDown(int code) const { return inStep_ ? stepDown_.count(code) != 0 : down_.count(code) != 0; }
  bool keyUp(int code) const { return up_.count(code) != 0; }
  bool key(int code) const { return held_.count(code) != 0; }

  /// A named on-screen action was pressed / released during the current frame, or is held.
  bool actionPressed(std::string_view name) const;
  bool actionReleased(std::string_view name) const;
  bool actionHeld(std::string_view name) const;

  /// Everything that arrived for the current frame, in order.
  const std::vector<InputEvent>& events() const { return current_; }

  /// Uses up a press of this frame: keyDown is false for it from now on, in the frame updates and
  /// in the physics steps. For whatever takes a key before the game sees it (a video overlay
  /// closing on Escape, an open list).
  void consumeKey(int code);

  /// Moves queued events into the current frame. Called by the runtime at the start of a frame;
  /// `realTime` is the unscaled time of that moment, which bounds how long a press stays latched.
  void beginFrame(double realTime = 0);
  /// Called by the runtime around each physics step: inside it keyDown answers from the latch,
  /// and its end clears the latch.
  void beginFixedStep() { inStep_ = true; }
  void endFixedStep();

 private:
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> current_;
  std::set<int> down_, up_, held_;
  std::map<int, double> stepDown_;  // latched presses and the real time of each
  bool inStep_ = false;
  std::set<std::string, std::less<>> pressed_, released_, actionsHeld_;
};

}  // namespace ashblade
