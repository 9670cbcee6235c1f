#include "platform/ads/video_layout.h"

#include <algorithm>

namespace ashblade {

VideoLayout VideoLayout::of(const Screen& s) {
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // A margin and button that stay thumb-sized on small screens and do not grow silly on big ones.
  const float margin = std::clamp(h * 0.04f, 8.0f, 32.0f);
  const float buttonH = std::clamp(h * 0.1f, 36.0f, 72.0f);
  const float buttonW = buttonH * 2.6f;
  VideoLayout l;
  l.screen = {0, 0, w, h};
  l.button = {w - margin - buttonW, margin, buttonW, buttonH};
  l.title = {margin, margin, std::max(0.0f, w * 0.5f), buttonH};
  l.countdown = {0, h - margin - buttonH, w, buttonH};
  l.stage = {0, margin * 2 + buttonH, w, std::max(0.0f, h - 2 * (margin * 2 + buttonH))};
  return l;
}

}  // namespace ashblade
