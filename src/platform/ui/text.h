#pragma once
// A line of text drawn inside its object's UI rectangle, vertically centred and aligned left,
// centre or right. Game code changes the text and colour at run time (scores, timers, blinking
// captions). A text may be shown in other words than it holds (`display`): a dropdown's caption
// holds the option the game compares and shows its friendly label.

#include <string>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/painter.h"
#include "platform/scene/component.h"

namespace ashblade {

class Outline;
struct UiFrame;

class Text : public Component {
 public:
  std::string text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// Drawn instead of text() when not empty.
  std::string display() const { return display_; }
  void setDisplay(std::string display) { display_ = std::move(display); }
  /// What is drawn.
  const std::string& shown() const { return display_.empty() ? text_ : display_; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// Reference pixels.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  TextAlign alignment() const { return alignment_; }
  void setAlignment(TextAlign a) { alignment_ = a; }

  void draw(Painter& painter, const UiFrame& frame, const Outline* outline) const;

  static void describe(TypeBuilder<Text>& t);

 private:
  std::string text_;
  std::string display_;
  Color color_{0.196f, 0.196f, 0.196f, 1};
  int fontSize_ = 14;
  TextAlign alignment_ = TextAlign::Left;
};

}  // namespace ashblade
