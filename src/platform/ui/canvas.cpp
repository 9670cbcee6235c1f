/*
 * Fits the reference area to the screen by the smaller axis ratio.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/reflect/field_error.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Canvas::setReferenceWidth(float w) {
  // Written this way round so that NaN is refused too.
  if (!(w > 0)) throw FieldError("the reference width must be greater than 0");
  referenceWidth_ = w;
}

void Canvas::setReferenceHeight(float h) {
  if (!(h > 0)) throw FieldError("the reference height must be greater than 0");
  referenceHeight_ = h;
}

float Canvas::scale() const {
  const Screen& screen = runtime().screen();
  float s = std::min(screen.width / referenceWidth_, screen.height / referenceHeight_);
  // 1280x592 on a 1920x1080 screen gives min(1.5, 1.82) = 1.5 and a size of 1280x720. An empty
  // screen gives 1, which keeps size() from dividing by zero.
  return s > 0 ? s : 1.0f;
}

glm::vec2 Canvas::size() const {
  const Screen& screen = runtime().screen();
  float s = scale();
  return {screen.width / s, screen.height / s};
}

}  // namespace ashblade
