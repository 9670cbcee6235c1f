/*
 * Merges pointer, action and submit input into one press and release by keeping a bit per holder;
 * the release comes when the last bit clears.
 */
#include "platform/ui/button.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

void Button::press() {
  if (!interactable || pressed_) return;
  pressed_ = true;
  invokeBindings(runtime(), onPress);
}

void Button::release(bool click) {
  holders_ = 0;
  if (!pressed_) return;
  // Cleared before the bindings run, so a nested release returns early.
  pressed_ = false;
  invokeBindings(runtime(), onRelease);
  if (!click || !interactable) return;
  invokeBindings(runtime(), onClick);
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& l : listeners) l();
}

void Button::click() {
  press();
  release(true);
}

void Button::hold(Holder h) {
  holders_ |= h;
  press();
}

void Button::letGo(Holder h, bool click) {
  holders_ &= ~h;
  // Pointer and action together make 3; when the pointer lets go 2 remains, so the button stays
  // pressed.
  if (holders_ == 0) release(click);
}

void Button::actionDown() { hold(kAction); }
void Button::actionUp() { letGo(kAction, true); }
void Button::submitDown() { hold(kSubmit); }
void Button::submitUp() { letGo(kSubmit, true); }

void Button::onPointerDown() { hold(kPointer); }

void Button::onPointerUp() {
  UiSystem* system = ui();
  letGo(kPointer, system && system->releasedOver(object()));
}

void Button::onDisable() { release(false); }

}  // namespace ashblade
