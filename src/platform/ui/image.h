#pragma once
// A picture (a content-relative PNG) or, without one, a plain rectangle of `color`, filling its
// object's UI rectangle. A fill method shows only part of it (health and charge bars): the
// fillAmount fraction from the left (Horizontal) or from the bottom (Vertical), cropping the
// picture rather than squeezing it. A Button, Dropdown or Slider on the same object tints it by
// its state. With raycastTarget the image takes pointer presses, so nothing beneath it gets them.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/painter.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_field_codecs.h"

namespace ashblade {

class Outline;
struct UiFrame;

class Image : public Component {
 public:
  /// Content-relative PNG, e.g. "ui/heart.png"; empty draws a rectangle of `color`.
  std::string image;
  Color color = Color::white();
  FillMethod fillMethod = FillMethod::None;
  /// Fit the picture inside the rectangle keeping its proportions (centred).
  bool preserveAspect = false;
  /// Takes pointer presses (blocking whatever lies beneath).
  bool raycastTarget = true;

  /// 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  /// Draws with the colour multiplied by `tint`; `imageSize` is the picture's pixel size when known.
  void draw(Painter& painter, const UiFrame& frame, Color tint, std::optional<glm::vec2> imageSize,
            const Outline* outline) const;

  static void describe(TypeBuilder<Image>& t) {
    t.field("image", &Image::image)
        .field("color", &Image::color)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
  }

 private:
  float fillAmount_ = 1;
};

}  // namespace ashblade
