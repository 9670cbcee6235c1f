#pragma once
// A line of text drawn inside its object's UI rectangle, vertically centred and aligned left,
// centre or right. Game code changes the text and colour at run time (scores, timers, blinking
// captions).

#include <string>

#include "platform/core/color.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/painter.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_field_codecs.h"

namespace ashblade {

class Outline;
struct UiFrame;

class Text : public Component {
 public:
  std::string text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// Reference pixels.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  TextAlign alignment() const { return alignment_; }
  void setAlignment(TextAlign a) { alignment_ = a; }

  void draw(Painter& painter, const UiFrame& frame, const Outline* outline) const;

  static void describe(TypeBuilder<Text>& t) {
    t.property("text", &Text::text, &Text::setText)
        .property("color", &Text::color, &Text::setColor)
        .property("fontSize", &Text::fontSize, &Text::setFontSize)
        .property("alignment", &Text::alignment, &Text::setAlignment);
  }

 private:
  std::string text_;
  Color color_{0.196f, 0.196f, 0.196f, 1};
  int fontSize_ = 14;
  TextAlign alignment_ = TextAlign::Left;
};

}  // namespace ashblade
