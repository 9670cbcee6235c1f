#pragma once
// Plays the game in a window with a real clock: reads the devices, runs a frame, draws it and
// paces the next, until the window closes, the game quits or `limits` is reached.

#include "app/run_limits.h"

namespace ashblade {

class GameWindow;
class Runtime;

void runInWindow(Runtime& runtime, GameWindow& window, const RunLimits& limits);

}  // namespace ashblade
