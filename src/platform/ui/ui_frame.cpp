/*
 * Works out where UI objects lie by composing frames from the canvas down. frameOf recurses up to
 * the outermost Canvas, and childFrame then applies one object's rectangle, position and scale at
 * each step back.
 */
#include "platform/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace ashblade {

UiBox UiFrame::canvasBox() const {
  // A negative scale swaps the corners, so min and max are taken again.
  glm::vec2 a = toCanvas(box.min), b = toCanvas(box.max);
  return {glm::min(a, b), glm::max(a, b)};
}

Rect UiFrame::screenRect() const {
  if (!canvas) return {};
  UiBox c = canvasBox();
  float s = canvas->scale();
  float screenHeight = canvas->size().y * s;
  // Flips y: with height 100 and scale 2, a box from y 10 to 30 gets top 200 - 60 = 140.
  return {c.min.x * s, screenHeight - c.max.y * s, (c.max.x - c.min.x) * s, (c.max.y - c.min.y) * s};
}

float UiFrame::pixelScale() const { return canvas ? canvas->scale() * std::abs(scale.y) : std::abs(scale.y); }

UiFrame canvasFrame(const Canvas& canvas) {
  UiFrame f;
  f.canvas = &canvas;
  f.box = {{0, 0}, canvas.size()};
  return f;
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child) {
  const UiRect* r = child.findComponent<UiRect>();
  if (!r) return parent;
  UiFrame f = parent;
  glm::vec2 size = parent.box.size();
  glm::vec2 shift(child.transform().localPosition());
  f.box.min = parent.box.min + r->anchorMin() * size + r->offsetMin() + shift;
  f.box.max = parent.box.min + r->anchorMax() * size + r->offsetMax() + shift;
  // The object's own scale, about its pivot: p -> pivot + s * (p - pivot), then the parent's map.
  glm::vec2 s(child.transform().localScale());
  if (s != glm::vec2(1)) {
    glm::vec2 pivot = f.box.min + r->pivot() * f.box.size();
    // Keeps the pivot in place: with pivot 100 and s 2 under an unscaled parent the origin is
    // -100, and 100 maps to -100 + 200 = 100.
    f.origin = parent.toCanvas(pivot - s * pivot);
    f.scale = parent.scale * s;
  }
  return f;
}

std::optional<UiFrame> frameOf(const SceneObject& object) {
  std::optional<UiFrame> parent = object.parent() ? frameOf(*object.parent()) : std::nullopt;
  if (parent) return childFrame(*parent, object);
  // Outside any canvas tree: the object is a canvas root or not UI at all.
  if (const Canvas* c = object.findComponent<Canvas>()) return canvasFrame(*c);
  return std::nullopt;
}

}  // namespace ashblade
