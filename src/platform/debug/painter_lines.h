#pragma once
// Lines for painters that only fill and outline rectangles: a run of small squares, one about
// every pixel along the line. Meant for debug drawing, not for art.

#include <glm/glm.hpp>

namespace ashblade {

class Painter;
struct Color;

/// A line from `a` to `b` in screen pixels, `thickness` pixels wide.
void strokeLine(Painter& painter, glm::vec2 a, glm::vec2 b, const Color& color, float thickness = 2);

}  // namespace ashblade
