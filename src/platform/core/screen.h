#pragma once
// The size of the drawing surface in pixels. The window updates it when resized; headless runs
// keep the default, a phone held sideways.

namespace ashblade {

struct Screen {
  int width = 1280;
  int height = 592;
};

}  // namespace ashblade
