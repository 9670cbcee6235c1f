#pragma once
// Base of the widgets that take presses and keyboard focus (Button, Dropdown, Slider): whether it
// is interactable, its visual state, and how each state shows on the Image of its object: a colour
// it is tinted with, and optionally a picture of the state's own in place of the Image's (a
// pressed-in or greyed-out button skin).
// The UiSystem moves keyboard focus among selectables and hands them Return and Left/Right.

#include <string>

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class UiSystem;

class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  /// A non-interactable widget ignores presses and keys and is drawn in disabledColor.
  bool interactable = true;
  /// Reached by the keyboard's and gamepad's focus; false for controls that have a key of their
  /// own and must not catch the focus meant for play (a level's pause button, which Escape works).
  bool navigable = true;
  Color normalColor = Color::white();
  /// Tint while it has the keyboard focus.
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Pictures shown instead of the Image's own in these states; empty keeps the Image's.
  std::string highlightedImage;
  std::string pressedImage;
  std::string disabledImage;

  State state() const;
  /// The colour the Image on this object is multiplied with.
  Color tint() const;
  /// The picture the Image on this object shows now, given its own.
  const std::string& stateImage(const std::string& own) const;
  bool isFocused() const;
  bool isPressed() const { return pressed_; }

  /// Can take the keyboard focus now.
  virtual bool focusable() const { return isActiveAndEnabled() && interactable && navigable; }
  /// Return went down / up while focused (the up goes to the widget that got the down).
  virtual void submitDown() {}
  virtual void submitUp() {}
  /// Left (-1) or Right (+1) while focused; true when the widget used it.
  virtual bool move(int /*direction*/) { return false; }

  template <class T>
  static void describeSelectable(TypeBuilder<T>& t);

 protected:
  UiSystem* ui() const;
  bool pressed_ = false;
};

}  // namespace ashblade
