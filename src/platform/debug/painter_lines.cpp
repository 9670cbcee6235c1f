#include "platform/debug/painter_lines.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

namespace ashblade {

void strokeLine(Painter& painter, glm::vec2 a, glm::vec2 b, const Color& color, float thickness) {
  const float length = glm::length(b - a);
  // Very long lines (a collider far off screen) are not worth thousands of squares.
  const int steps = std::clamp(static_cast<int>(std::ceil(length)), 1, 4096);
  for (int i = 0; i <= steps; ++i) {
    glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    painter.fillRect({p.x - thickness * 0.5f, p.y - thickness * 0.5f, thickness, thickness}, color);
  }
}

}  // namespace ashblade
