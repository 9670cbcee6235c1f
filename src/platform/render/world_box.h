#pragma once
// Axis-aligned rectangle in world units (y up): what a camera sees, or the bounds of a sprite.

#include <glm/vec2.hpp>

namespace ashblade {

struct WorldBox {
  glm::vec2 min{0, 0};  // bottom-left corner
  glm::vec2 max{0, 0};  // top-right corner

  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  /// The two boxes share some area or touch along an edge.
  bool overlaps(const WorldBox& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace ashblade
