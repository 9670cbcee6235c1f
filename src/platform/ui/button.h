#pragma once
// A pressable button. A click is a press and a release on the same button while it is
// interactable. Held buttons (move left/right) use onPress and onRelease: the release comes even
// when the pointer is let go elsewhere, or when the button is hidden while held, so a held move
// always ends. With an `action` ("left", "jump") the button is also worked by that on-screen
// action, which keys and gamepads feed; such buttons are left out of keyboard focus.

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace ashblade {

class Button : public Selectable {
 public:
  std::vector<UiBinding> onClick;
  std::vector<UiBinding> onPress;
  std::vector<UiBinding> onRelease;
  /// On-screen action that presses and releases this button; empty: none.
  std::string action;

  /// Called on every click, after the onClick bindings.
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  /// Starts a press (ignored when not interactable or already pressed).
  void press();
  /// Ends a press: onRelease, then, when `click` and still interactable, a click.
  void release(bool click);

  void onPointerDown() override;
  void onPointerUp() override;
  void onDisable() override;
  bool focusable() const override { return Selectable::focusable() && action.empty(); }
  void submitDown() override { press(); }
  void submitUp() override { release(true); }

  static void describe(TypeBuilder<Button>& t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("action", &Button::action);
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ashblade
