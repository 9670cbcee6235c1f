#pragma once
// Root of a UI tree. Its children are laid out in reference pixels; the canvas scales them
// uniformly so that the whole reference area fits on the screen, and stretches its own area along
// the other axis to cover the screen (on a wider phone, elements anchored to the right edge stay
// at the right edge). Canvases with a higher sortingOrder draw over lower ones.

#include <glm/vec2.hpp>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Canvas : public Component {
 public:
  /// Higher orders draw over lower ones (and take keyboard focus first); ties keep scene order.
  int sortingOrder = 0;

  /// Reference resolution in pixels; both must be greater than 0.
  float referenceWidth() const { return referenceWidth_; }
  void setReferenceWidth(float w);
  float referenceHeight() const { return referenceHeight_; }
  void setReferenceHeight(float h);

  /// Screen pixels per reference pixel.
  float scale() const;
  /// The canvas area in reference pixels: the whole screen.
  glm::vec2 size() const;

  static void describe(TypeBuilder<Canvas>& t);

 private:
  float referenceWidth_ = 1280;
  float referenceHeight_ = 592;
};

}  // namespace ashblade
