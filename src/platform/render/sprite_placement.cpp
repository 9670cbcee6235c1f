#include "platform/render/sprite_placement.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"

namespace ashblade {

SpritePlacement placeSprite(const SpriteRenderer& sprite, const Transform& transform) {
  // The sprite's width and height as vectors in the world: the object's local x and y axes
  // (each as long as one local unit, so scale is included) times the sprite's size.
  glm::mat4 m = transform.localToWorld();
  glm::vec2 across = glm::vec2(m[0]) * sprite.size.x;
  glm::vec2 upward = glm::vec2(m[1]) * sprite.size.y;
  glm::vec2 origin(m[3]);
  glm::vec2 pivot = sprite.pivot;
  if (sprite.flipX) across = -across;
  if (sprite.flipY) upward = -upward;

  SpritePlacement p;
  p.z = m[3].z;
  p.center = origin;

  auto corner = [&](float u, float v) { return origin + across * (u - pivot.x) + upward * (v - pivot.y); };
  p.corners = {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
  p.bounds.min = p.bounds.max = p.corners[0];
  for (const glm::vec2& c : p.corners) {
    p.bounds.min = glm::min(p.bounds.min, c);
    p.bounds.max = glm::max(p.bounds.max, c);
  }

  // A left-handed pair is a mirror image: draw it as the right-handed pair (width reversed, so
  // the pivot sits at the other side) with the image flipped.
  if (across.x * upward.y - across.y * upward.x < 0) {
    p.mirrored = true;
    across = -across;
    pivot.x = 1 - pivot.x;
  }
  p.extent = {glm::length(across), glm::length(upward)};
  if (p.extent.x <= 0) return p;
  p.angleDegrees = glm::degrees(std::atan2(across.y, across.x));

  // Centre: from the object's position by the pivot's offset, along the turned axes.
  glm::vec2 ux = across / p.extent.x;
  glm::vec2 uy(-ux.y, ux.x);
  p.center = origin + ux * ((0.5f - pivot.x) * p.extent.x) + uy * ((0.5f - pivot.y) * p.extent.y);
  return p;
}

}  // namespace ashblade
