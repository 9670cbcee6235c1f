#pragma once
// Plays the game in a window with a real clock: reads the devices, runs a frame, draws it and
// paces the next, until the window closes, the game quits or `limits` is reached. The window
// follows the game's wish for fullscreen (DisplayRequest). Tests may have device events pushed
// into SDL's queue at given frames (`injected`).

#include "app/run_limits.h"

namespace ashblade {

class EventInjection;
class GameWindow;
class Runtime;

void runInWindow(Runtime& runtime, GameWindow& window, const RunLimits& limits,
                 const EventInjection* injected = nullptr);

}  // namespace ashblade
