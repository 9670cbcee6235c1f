#pragma once
// Axis-aligned rectangle in screen pixels: origin at the top-left, y grows downwards.

#include <glm/vec2.hpp>

namespace ashblade {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ashblade
