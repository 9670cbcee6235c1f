#pragma once
// Where a UI object lies: its layout rectangle in its own layout space, and the mapping from that
// space to its canvas (reference pixels, origin bottom-left, y up). Children anchor to the
// rectangle; the mapping carries the scales of the object and its ancestors (applied about each
// one's pivot). A Canvas covers the whole screen, so its frame's rectangle is the canvas size.

#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/rect.h"

namespace ashblade {

class Canvas;
class SceneObject;

/// Axis-aligned box in reference pixels, origin bottom-left, y up.
struct UiBox {
  glm::vec2 min{0}, max{0};
  glm::vec2 size() const { return max - min; }
};

struct UiFrame {
  const Canvas* canvas = nullptr;
  /// The layout rectangle, in the object's layout space.
  UiBox box;
  /// Layout space to canvas space: canvas = origin + scale * p.
  glm::vec2 origin{0}, scale{1};

  glm::vec2 toCanvas(glm::vec2 p) const { return origin + scale * p; }
  /// The rectangle as drawn, in canvas space.
  UiBox canvasBox() const;
  /// The rectangle as drawn, in screen pixels (top-left origin, y down).
  Rect screenRect() const;
  /// Screen pixels per layout pixel of this object (font sizes, outline distances).
  float pixelScale() const;
  /// Mirrored by a negative scale somewhere up the chain.
  bool flipX() const { return scale.x < 0; }
  bool flipY() const { return scale.y < 0; }
};

/// Frame of a root Canvas object.
UiFrame canvasFrame(const Canvas& canvas);
/// Frame of `child` inside its parent's frame: its UiRect (if any) applied to the parent's
/// rectangle; an object without a UiRect shares its parent's frame.
UiFrame childFrame(const UiFrame& parent, const SceneObject& child);
/// Frame of any object by walking up to the Canvas it belongs to; nullopt outside a canvas.
std::optional<UiFrame> frameOf(const SceneObject& object);

}  // namespace ashblade
