#pragma once
// The logical size of the drawing surface in pixels, a phone held sideways. The window keeps it
// when resized (the picture is letterboxed to fit), so layout and pointer positions use it always.

namespace ashblade {

struct Screen {
  int width = 1280;
  int height = 592;
};

}  // namespace ashblade
