#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/outline.h"
#include "platform/ui/ui_frame.h"

namespace ashblade {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Rect fitKeepingAspect(Rect r, glm::vec2 size) {
  if (size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  float s = std::min(r.w / size.x, r.h / size.y);
  float w = size.x * s, h = size.y * s;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::draw(Painter& painter, const UiFrame& frame, Color tint, std::optional<glm::vec2> imageSize,
                 const Outline* outline) const {
  Rect dest = frame.screenRect();
  if (preserveAspect && imageSize && !image.empty()) dest = fitKeepingAspect(dest, *imageSize);

  // The shown part: a fraction from the left or the bottom; the picture is cropped to match.
  Rect source;  // w == 0: the whole picture
  float fill = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
  if (fill <= 0) return;
  if (fill < 1) {
    glm::vec2 size = imageSize.value_or(glm::vec2(0));
    if (fillMethod == FillMethod::Horizontal) {
      if (frame.flipX()) dest.x += dest.w * (1 - fill);
      dest.w *= fill;
      source = {0, 0, size.x * fill, size.y};
    } else {
      if (!frame.flipY()) dest.y += dest.h * (1 - fill);
      dest.h *= fill;
      source = {0, size.y * (1 - fill), size.x, size.y * fill};
    }
  }

  Color shown = multiply(color, tint);
  auto drawAt = [&](Rect r, Color c) {
    if (image.empty()) {
      painter.fillRect(r, c);
      return;
    }
    ImageDraw d;
    d.image = image;
    d.source = source;
    d.dest = r;
    d.tint = c;
    d.flipX = frame.flipX();
    d.flipY = frame.flipY();
    painter.drawImage(d);
  };
  if (outline) {
    Color c = outline->effectColor();
    c.a *= shown.a;
    for (glm::vec2 o : outline->screenOffsets(frame.pixelScale())) drawAt({dest.x + o.x, dest.y + o.y, dest.w, dest.h}, c);
  }
  drawAt(dest, shown);
}

}  // namespace ashblade
