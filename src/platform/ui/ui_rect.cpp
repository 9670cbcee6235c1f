/*
 * Finds a rectangle's place on screen through its object's frame.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/ui_frame.h"

namespace ashblade {

Rect UiRect::screenRect() const {
  std::optional<UiFrame> f = frameOf(object());
  return f ? f->screenRect() : Rect{};
}

}  // namespace ashblade
