#pragma once
// Where the parts of the full-screen video go on a screen of a given size. Shared by drawing and
// by hit-testing, so that what the viewer sees is what a press hits.

#include "platform/core/screen.h"
#include "platform/render/rect.h"

namespace ashblade {

struct VideoLayout {
  Rect screen;
  /// Top-right corner; Skip while the video plays, Close on the end card.
  Rect button;
  Rect title;      // placement name, top-left
  Rect countdown;  // "Reward in 3", bottom centre
  Rect stage;      // the band the animation plays in

  static VideoLayout of(const Screen& screen);
};

}  // namespace ashblade
