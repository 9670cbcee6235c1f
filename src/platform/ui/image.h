#pragma once
// A picture (a content-relative PNG) or, without one, a plain rectangle of `color`, filling its
// object's UI rectangle. A fill method shows only part of it (health and charge bars): the
// fillAmount fraction from the left (Horizontal) or from the bottom (Vertical), cropping the
// picture rather than squeezing it. A picture with a slice border stretches as nine slices: the
// corners keep their size, the edges stretch along their side and the middle both ways, so a
// framed button or panel keeps crisp corners at any size. A Button, Dropdown or Slider on the
// same object tints it by its state, and may swap the picture for the state's own. With
// raycastTarget the image takes pointer presses, so nothing beneath it gets them.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/painter.h"
#include "platform/scene/component.h"
#include "platform/ui/fill_method.h"

namespace ashblade {

class Outline;
struct UiFrame;

class Image : public Component {
 public:
  /// Content-relative PNG, e.g. "ui/heart.png"; empty draws a rectangle of `color`.
  std::string image;
  Color color = Color::white();
  FillMethod fillMethod = FillMethod::None;
  /// Fit the picture inside the rectangle keeping its proportions (centred); not for sliced ones.
  bool preserveAspect = false;
  /// Width of the nine-slice border in the picture's pixels, on every side; 0: no slicing.
  float sliceBorder = 0;
  /// Drawn size of the border in reference pixels per picture pixel.
  float sliceScale = 1;
  /// Takes pointer presses (blocking whatever lies beneath).
  bool raycastTarget = true;

  /// 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  /// Draws `picture` (the image, or the one a widget state puts in its place; empty: a plain
  /// rectangle) with the colour multiplied by `tint`; `pictureSize` is its pixel size when known.
  /// Slicing needs the size; without it the picture is stretched whole.
  void draw(Painter& painter, const UiFrame& frame, Color tint, const std::string& picture,
            std::optional<glm::vec2> pictureSize, const Outline* outline) const;

  static void describe(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1;
};

}  // namespace ashblade
