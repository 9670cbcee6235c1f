#pragma once
// Where a sprite sits in the world: its object's world position, scale and rotation applied to
// the sprite's size and pivot. A mirrored transform (a negative x scale, or a 180 degree turn
// about y that points the object's right() axis to world -x) or the sprite's own flipX draws the
// image mirrored left to right about the object's position; flipY mirrors it top to bottom (drawn
// as a mirrored image turned by 180 degrees). Rotation about z turns the image.

#include <array>

#include <glm/vec2.hpp>

#include "platform/render/world_box.h"

namespace ashblade {

class SpriteRenderer;
class Transform;

struct SpritePlacement {
  // What the visibility check reads for every sprite every frame comes first.
  /// Width and height of the drawn rectangle, world units (before rotation).
  glm::vec2 extent{0, 0};
  /// Axis-aligned bounds of the corners.
  WorldBox bounds;
  /// World z of the object (for the cameras' clipping distances).
  float z = 0;
  /// Centre of the drawn rectangle, world units.
  glm::vec2 center{0, 0};
  /// Counter-clockwise turn of the image in the world, degrees.
  float angleDegrees = 0;
  /// The image is drawn mirrored left to right.
  bool mirrored = false;
  /// Corners in the world: bottom-left, bottom-right, top-right, top-left of the unmirrored rectangle.
  std::array<glm::vec2, 4> corners{};

  /// Nothing would be drawn (a zero size or scale).
  bool empty() const { return extent.x <= 0 || extent.y <= 0; }
};

SpritePlacement placeSprite(const SpriteRenderer& sprite, const Transform& transform);

}  // namespace ashblade
