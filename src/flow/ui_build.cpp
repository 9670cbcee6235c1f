/*
 * Builds menu pieces as scene objects: box() makes a placed rectangle, and label() or cell() then
 * fills it. cell() makes its caption with label() on a child object, and cellText() finds that
 * caption again by the child's name, so the two must agree on "Label".
 */
#include "flow/ui_build.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace ashblade::uibuild {

// With both anchors on the parent's bottom-left corner, the offsets are plain corner positions and
// the size does not follow the parent: min (10, 20) and max (110, 60) give 100 by 40.
SceneObject& box(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max) {
  SceneObject& o = parent.runtime().createObject(name, &parent);
  UiRect& r = o.addComponent<UiRect>();
  r.setAnchorMin({0, 0});
  r.setAnchorMax({0, 0});
  r.setOffsetMin(min);
  r.setOffsetMax(max);
  return o;
}

Text& label(SceneObject& at, const std::string& text, int fontSize, Color color, TextAlign align) {
  Text& t = at.addComponent<Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setAlignment(align);
  return t;
}

Button& cell(SceneObject& at, int fontSize) {
  Image& image = at.addComponent<Image>();
  image.image = "ui/panel.png";
  image.sliceBorder = 24;
  image.sliceScale = 0.34f;
  Button& b = at.addComponent<Button>();
  b.highlightedColor = {1, 0.86f, 0.62f, 1};
  b.pressedColor = {0.9f, 0.85f, 0.78f, 1};
  b.disabledColor = {0.85f, 0.82f, 0.78f, 1};
  SceneObject& text = at.runtime().createObject("Label", &at);
  UiRect& r = text.addComponent<UiRect>();
  // Stretches with the cell, 6 pixels in from each side: 6 to 94 in a cell 100 wide.
  r.setAnchorMin({0, 0});
  r.setAnchorMax({1, 1});
  r.setOffsetMin({6, 0});
  r.setOffsetMax({-6, 0});
  label(text, "", fontSize, kInk, TextAlign::Center);
  return b;
}

// Needs an object that went through cell(), since both lookups are dereferenced directly.
Text& cellText(SceneObject& cell) { return *cell.findChild("Label")->findComponent<Text>(); }

}  // namespace ashblade::uibuild
