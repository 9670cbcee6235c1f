#pragma once
// Input state of the current frame. Events queued between frames (by a device, a test or a replay)
// become visible when the next frame begins.
//
// "Went down" has two views. Frame logic (frame updates, hooks, the UI) sees the keys pressed in
// the current frame. Physics logic, inside a fixed step, sees each game key's press exactly once:
// a press is latched until the end of the next physics step, whichever frame that step comes in.
// So a tap on a display faster than the physics step (a frame without a step) still reaches the
// step, and a frame holding two steps hands it to the first only. A press that no step sees
// within kStepLatchSeconds of real time (the game is paused) is dropped, so keys pressed in a
// pause menu do not act once play resumes. A key held down does not repeat in either view.
//
// Keys come in two layers. Device keys are the keys and gamepad buttons as pressed; menus read
// them (Tab, Return, the arrows, the d-pad) and so does a menu that asks for a key to bind.
// Game keys are what the action map makes of them (see action_map.h): the game's own code reads
// those (Space jumps), so a remapped key does the job of the key it replaces. A device key that
// no action's game key uses passes through as itself. The map also presses and releases the
// on-screen actions ("left", "attack") that keys and buttons are bound to; an action held by
// several sources (a key, a gamepad button, a replay) is pressed by the first and released by
// the last.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/action_map.h"
#include "platform/input/input_event.h"

namespace ashblade {

class Input {
 public:
  /// The kind of device the player used last.
  enum class Device { None, Keyboard, Mouse, Touch, Gamepad };

  /// Queues an event for the next frame.
  void queue(InputEvent event) { pending_.push_back(std::move(event)); }

  /// Longest real time a press waits for a physics step (see above).
  static constexpr double kStepLatchSeconds = 0.25;

  /// The game key went down during the current frame; inside a physics step: since the end of
  /// the last physics step (and was not used up).
  bool keyDown(int code) const { return inStep_ ? stepDown_.count(code) != 0 : down_.count(code) != 0; }
  /// The game key went up during the current frame, or is held.
  bool keyUp(int code) const { return up_.count(code) != 0; }
  bool key(int code) const { return keySources_.count(code) != 0; }

  /// The device key (or gamepad button) as pressed, before the action map.
  bool deviceKeyDown(int code) const { return deviceDown_.count(code) != 0; }
  bool deviceKeyUp(int code) const { return deviceUp_.count(code) != 0; }
  bool deviceKey(int code) const { return deviceHeld_.count(code) != 0; }
  /// Device keys that went down this frame, in order.
  const std::vector<int>& deviceKeysDown() const { return deviceDownOrder_; }

  /// A named on-screen action was pressed / released during the current frame, or is held.
  bool actionPressed(std::string_view name) const;
  bool actionReleased(std::string_view name) const;
  bool actionHeld(std::string_view name) const;
  /// Some action was pressed or released this frame.
  bool anyActionChanged() const { return !pressed_.empty() || !released_.empty(); }

  /// Everything that arrived for the current frame, in order (as queued: device keys).
  const std::vector<InputEvent>& events() const { return current_; }

  /// The device of the latest key, button or pointer event; None before the first.
  Device lastDevice() const { return lastDevice_; }

  ActionMap& actionMap() { return map_; }
  const ActionMap& actionMap() const { return map_; }

  /// Uses up a press of this frame: the device key, and the game keys and actions it made, no
  /// longer read as went down, in the frame updates and in the physics steps. For whatever takes
  /// a key before the game sees it (a video overlay closing on Escape, an open list).
  void consumeKey(int code);

  /// Moves queued events into the current frame. Called by the runtime at the start of a frame;
  /// `realTime` is the unscaled time of that moment, which bounds how long a press stays latched.
  void beginFrame(double realTime = 0);
  /// Called by the runtime around each physics step: inside it keyDown answers from the latch,
  /// and its end clears the latch.
  void beginFixedStep() { inStep_ = true; }
  void endFixedStep();

 private:
  void deviceKeyChanged(int code, bool down);
  void holdKey(int code, int source, bool down);
  void holdAction(const std::string& action, int source, bool down);

  ActionMap map_;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> current_;
  std::set<int> down_, up_;
  std::map<int, double> stepDown_;  // latched game-key presses and the real time of each
  double frameRealTime_ = 0;
  bool inStep_ = false;
  std::map<int, std::set<int>> keySources_;  // game key -> device keys holding it
  std::set<int> deviceDown_, deviceUp_, deviceHeld_;
  std::vector<int> deviceDownOrder_;
  std::set<std::string, std::less<>> pressed_, released_;
  std::map<std::string, std::set<int>, std::less<>> actionSources_;  // action -> sources holding it
  Device lastDevice_ = Device::None;
};

}  // namespace ashblade
