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
  if (!pressed_) return;
  pressed_ = false;
  invokeBindings(runtime(), onRelease);
  if (!click || !interactable) return;
  invokeBindings(runtime(), onClick);
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& l : listeners) l();
}

void Button::onPointerDown() { press(); }

void Button::onPointerUp() {
  UiSystem* system = ui();
  release(system && system->releasedOver(object()));
}

void Button::onDisable() { release(false); }

}  // namespace ashblade
