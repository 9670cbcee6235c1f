#pragma once
// Draws four shifted copies of the Text or Image on the same object in effectColor beneath it,
// which gives the text or shape an outline of effectDistance reference pixels.

#include <array>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Outline : public Component {
 public:
  /// Reference pixels along x and y (y up).
  glm::vec2 effectDistance{1, -1};

  Color effectColor() const { return effectColor_; }
  void setEffectColor(Color c) { effectColor_ = c; }

  /// The four copies' offsets in screen pixels (y down) at `pixelScale` screen pixels per unit.
  std::array<glm::vec2, 4> screenOffsets(float pixelScale) const {
    glm::vec2 d{effectDistance.x * pixelScale, -effectDistance.y * pixelScale};
    return {glm::vec2{d.x, d.y}, glm::vec2{d.x, -d.y}, glm::vec2{-d.x, d.y}, glm::vec2{-d.x, -d.y}};
  }

  static void describe(TypeBuilder<Outline>& t);

 private:
  Color effectColor_{0, 0, 0, 0.5f};
};

}  // namespace ashblade
