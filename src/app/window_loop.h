#pragma once
// Plays the game in a window with a real clock: reads the devices, runs a frame, draws it and
// paces the next, until the window closes, the game quits or `limits` is reached. The frames are
// run by the platform (host::runFrameLoop): on the desktop this returns when the play ends; in
// the browser the page owns the loop, this never returns, and a Quit starts the game again at its
// first scene, with a fresh runtime from `restart`, since a page cannot close itself. The window
// follows the game's wish for fullscreen (DisplayRequest). Tests may have device events pushed
// into SDL's queue at given frames (`injected`).

#include <functional>
#include <memory>
#include <string>

#include "app/run_limits.h"

namespace ashblade {

class EventInjection;
class GameWindow;
class Runtime;

struct WindowPlay {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<GameWindow> window;
  RunLimits limits;
  /// Makes a new runtime showing the first scene, for a Quit that does not end the process;
  /// nullptr with the reason in its argument when it cannot.
  std::function<std::unique_ptr<Runtime>(std::string& error)> restart;
  /// Called once when the play ends, with the runtime still running (screenshots, dumps).
  std::function<void(Runtime&)> finished;
  /// Device events pushed into SDL's queue at their frames (tests); may be null.
  std::shared_ptr<const EventInjection> injected;
  /// The first runtime keeps the fixed frame time it was given (a replay played in a window, so
  /// that it runs as it was recorded) instead of taking each frame's time from the display. A
  /// runtime made by `restart` plays live, on the display's time.
  bool fixedFrameTime = false;
};

void runInWindow(WindowPlay play);

}  // namespace ashblade
