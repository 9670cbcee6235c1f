/*
 * Draws the shown words once, after four tinted copies when there is an outline.
 */
#include "platform/ui/text.h"

#include "platform/ui/outline.h"
#include "platform/ui/ui_frame.h"

namespace ashblade {

void Text::draw(Painter& painter, const UiFrame& frame, const Outline* outline) const {
  if (shown().empty()) return;
  float scale = frame.pixelScale();
  TextDraw d{shown(), frame.screenRect(), fontSize_ * scale, color_, alignment_};
  if (outline) {
    TextDraw copy = d;
    copy.color = outline->effectColor();
    // The outline fades with the text: alpha 0.5 on text of alpha 0.5 gives 0.25.
    copy.color.a *= color_.a;
    for (glm::vec2 o : outline->screenOffsets(scale)) {
      copy.box = {d.box.x + o.x, d.box.y + o.y, d.box.w, d.box.h};
      painter.drawText(copy);
    }
  }
  painter.drawText(d);
}

}  // namespace ashblade
