#pragma once
// Draws an image (or a plain coloured rectangle when it has none) at its object's position in the
// world. The animation system changes `image` and `source` frame by frame; the renderer draws it
// and tells the object's components when it has left the view of every camera.

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace ashblade {

class SpriteRenderer final : public Component {
 public:
  // The fields the renderer checks for every sprite every frame (whether it must be placed
  // again) come first, next to the Component's enabled flag, so that the check mostly reads one
  // cache line of an unchanged sprite; then what the Animator sets frame by frame.
  /// Size in world units at scale 1 (the image is stretched to it).
  glm::vec2 size{1, 1};
  /// Point of the sprite that sits on the object's position, 0..1 from the bottom-left.
  glm::vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;
  /// Higher orders draw over lower ones; ties are broken by scene order.
  int sortingOrder = 0;
  /// Sub-rectangle of the image in its pixels; w == 0 means the whole image.
  Rect source;
  /// Content-relative PNG, e.g. "sprites/hero.png"; empty draws a rectangle of `color`.
  std::string image;
  Color color = Color::white();

  /// Whether any camera saw the sprite at the last frame drawn (kept by the renderer).
  bool isVisible() const { return visible_; }
  void setVisibleForRenderer(bool v) { visible_ = v; }

  static void describe(TypeBuilder<SpriteRenderer>& t);

 private:
  bool visible_ = false;
};

}  // namespace ashblade
