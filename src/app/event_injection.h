#pragma once
// A test hook (--push-events): device events from a replay-format file pushed into the window's
// SDL event queue at their frames, so that a test drives the real window down the path a
// player's input takes (SDL's queue, the renderer's coordinate mapping, the device layer). Keys
// become SDL key events, gamepad codes controller events of controller 0, pointer positions
// mouse events and fingers touch events at the window pixels where those screen fractions are
// drawn. Named presses and on-screen actions are no device events and are refused.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/input/replay.h"

namespace ashblade {

class GameWindow;

class EventInjection {
 public:
  /// Reads the file; nullopt with `error` set for a bad file or an event no device makes.
  static std::optional<EventInjection> load(const std::string& file, std::string& error);
  /// Pushes the events of `frame` (1-based, as in replays) into SDL's queue.
  void push(std::int64_t frame, GameWindow& window) const;
  /// The frame after which the pushed events end a run (as a replay's end).
  std::optional<std::int64_t> endFrame() const { return events_.endFrame; }

 private:
  void pushPointer(GameWindow& window, const InputEvent& event) const;

  Replay events_;
  mutable std::map<int, glm::vec2> fingersAt_;  // a lifted finger lifts where it last was
};

}  // namespace ashblade
