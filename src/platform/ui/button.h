#pragma once
// A pressable button. A click is a press and a release on the same button while it is
// interactable. Held buttons (move left/right) use onPress and onRelease: the release comes even
// when the pointer is let go elsewhere, or when the button is hidden while held, so a held move
// always ends. With an `action` ("left", "jump") the button is also worked by that on-screen
// action, which keys and gamepads feed; such buttons are left out of keyboard focus. A button
// held at once by fingers, an action and the Return key is released when the last of them lets
// go.

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/type_builder_fwd.h"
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
  /// A finger holds it only while on it: sliding off releases it, sliding onto it presses it
  /// (on-screen game buttons, so a thumb can roll from Left to Right).
  bool slideOn = false;
  /// The page's way back: Escape and the gamepad's B click it (see UiSystem::cancelButton).
  bool cancel = false;

  /// Called on every click, after the onClick bindings.
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  /// Starts a press (ignored when not interactable or already pressed).
  void press();
  /// Ends a press: onRelease, then, when `click` and still interactable, a click.
  void release(bool click);
  /// A press and release at once, as a key that chooses the button.
  void click();

  /// Its on-screen action went down / up.
  void actionDown();
  void actionUp();

  void onPointerDown() override;
  void onPointerUp() override;
  bool followsPointer() const override { return slideOn; }
  void onDisable() override;
  bool focusable() const override { return Selectable::focusable() && action.empty(); }
  void submitDown() override;
  void submitUp() override;

  static void describe(TypeBuilder<Button>& t);

 private:
  enum Holder { kPointer = 1, kAction = 2, kSubmit = 4 };
  void hold(Holder h);
  void letGo(Holder h, bool click);

  int holders_ = 0;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ashblade
