#pragma once
// How the game asks to be shown: the window follows it (a window loop applies it each frame;
// headless runs keep it only as a wish). Reach it as runtime.classWide<DisplayRequest>().

namespace ashblade {

struct DisplayRequest {
  /// The window covers its whole display.
  bool fullscreen = false;
};

}  // namespace ashblade
