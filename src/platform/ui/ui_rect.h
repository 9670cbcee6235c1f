#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle (or the canvas).
// Anchors are fractions of the parent rectangle (0..1, origin bottom-left); offsetMin is added to
// the lower-left anchor point and offsetMax to the upper-right one, in reference pixels. The
// object's local position x/y shifts the result, so a panel slides either by changing its offsets
// or by moving its transform. The pivot is the point the object's scale is applied about.

#include <glm/vec2.hpp>

#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace ashblade {

class UiRect : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
  glm::vec2 offsetMin() const { return offsetMin_; }
  void setOffsetMin(glm::vec2 o) { offsetMin_ = o; }
  glm::vec2 offsetMax() const { return offsetMax_; }
  void setOffsetMax(glm::vec2 o) { offsetMax_ = o; }
  glm::vec2 pivot() const { return pivot_; }
  void setPivot(glm::vec2 p) { pivot_ = p; }

  /// Where the rectangle is drawn and hit, in screen pixels; empty outside a canvas.
  Rect screenRect() const;

  static void describe(TypeBuilder<UiRect>& t);

 private:
  // A 100 x 100 box centred in its parent.
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 offsetMin_{-50, -50};
  glm::vec2 offsetMax_{50, 50};
  glm::vec2 pivot_{0.5f, 0.5f};
};

}  // namespace ashblade
