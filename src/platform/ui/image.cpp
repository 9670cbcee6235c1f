#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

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

Rect moved(Rect r, glm::vec2 by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

Rect onWholePixels(Rect r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

Rect intersection(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Slice {
  Rect dest;
  Rect source;
};

// Cut positions along one axis: on screen over [start, start + length] with borders `edge`
// wide (narrowed to half the length when two do not fit), and in the picture over [0, size] with
// `border`. Every screen cut lies on a whole pixel, so that neighbouring slices meet without a
// seam wherever the rectangle lies (a scaled or pressed-in button sits on fractions of pixels).
void cuts(float start, float length, float edge, float size, float border, std::array<float, 4>& screen,
          std::array<float, 4>& picture) {
  float begin = std::round(start), end = std::round(start + length);
  edge = std::min(edge, (end - begin) * 0.5f);
  float a = std::clamp(std::round(begin + edge), begin, end);
  float b = std::clamp(std::round(end - edge), a, end);
  screen = {begin, a, b, end};
  picture = {0, border, size - border, size};
}

// The nine slices of a picture of `size` with `border` laid over `full`, borders drawn `edge`
// screen pixels wide. A mirrored picture shows its slices in mirrored places.
std::array<Slice, 9> nineSlices(Rect full, glm::vec2 size, float border, float edge, bool flipX, bool flipY) {
  std::array<float, 4> sx, px, sy, py;
  cuts(full.x, full.w, edge, size.x, border, sx, px);
  cuts(full.y, full.h, edge, size.y, border, sy, py);
  std::array<Slice, 9> out;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      int c = flipX ? 2 - col : col, r = flipY ? 2 - row : row;
      out[row * 3 + col] = {{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                            {px[c], py[r], px[c + 1] - px[c], py[r + 1] - py[r]}};
    }
  }
  return out;
}

// The part of `s` inside `clip`, with its picture part cut to match.
std::optional<Slice> clipped(const Slice& s, Rect clip, bool flipX, bool flipY) {
  if (s.dest.w <= 0 || s.dest.h <= 0) return std::nullopt;
  Rect d = intersection(s.dest, clip);
  if (d.w <= 0 || d.h <= 0) return std::nullopt;
  float u0 = (d.x - s.dest.x) / s.dest.w, u1 = (d.x + d.w - s.dest.x) / s.dest.w;
  float v0 = (d.y - s.dest.y) / s.dest.h, v1 = (d.y + d.h - s.dest.y) / s.dest.h;
  if (flipX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
  if (flipY) std::tie(v0, v1) = std::pair(1 - v1, 1 - v0);
  Rect src{s.source.x + u0 * s.source.w, s.source.y + v0 * s.source.h, (u1 - u0) * s.source.w,
           (v1 - v0) * s.source.h};
  return Slice{d, src};
}

}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::draw(Painter& painter, const UiFrame& frame, Color tint, const std::string& picture,
                 std::optional<glm::vec2> pictureSize, const Outline* outline) const {
  const bool sliced = !picture.empty() && sliceBorder > 0 && pictureSize && 2 * sliceBorder < pictureSize->x &&
                      2 * sliceBorder < pictureSize->y;
  Rect full = frame.screenRect();
  if (preserveAspect && pictureSize && !picture.empty() && !sliced) full = fitKeepingAspect(full, *pictureSize);

  // The shown part: a fraction from the left or the bottom; the picture is cropped to match.
  Rect dest = full;
  Rect source;  // w == 0: the whole picture
  float fill = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
  if (fill <= 0) return;
  if (fill < 1) {
    glm::vec2 size = pictureSize.value_or(glm::vec2(0));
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
  auto drawAt = [&](glm::vec2 offset, Color c) {
    Rect at = moved(dest, offset);
    if (picture.empty()) {
      painter.fillRect(at, c);
      return;
    }
    ImageDraw d;
    d.image = picture;
    d.tint = c;
    d.flipX = frame.flipX();
    d.flipY = frame.flipY();
    if (!sliced) {
      d.source = source;
      d.dest = at;
      painter.drawImage(d);
      return;
    }
    // Sliced: the slices of the whole rectangle, each cut to the filled part (on whole pixels too).
    float edge = sliceBorder * std::max(0.0f, sliceScale) * frame.pixelScale();
    Rect shownPart = onWholePixels(at);
    for (const Slice& s : nineSlices(moved(full, offset), *pictureSize, sliceBorder, edge, d.flipX, d.flipY)) {
      std::optional<Slice> part = clipped(s, shownPart, d.flipX, d.flipY);
      if (!part) continue;
      d.dest = part->dest;
      d.source = part->source;
      painter.drawImage(d);
    }
  };
  if (outline) {
    Color c = outline->effectColor();
    c.a *= shown.a;
    for (glm::vec2 o : outline->screenOffsets(frame.pixelScale())) drawAt(o, c);
  }
  drawAt({0, 0}, shown);
}

}  // namespace ashblade
