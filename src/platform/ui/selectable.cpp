/*
 * Derives a widget's look from interactable, pressed_ and the UiSystem's focus; tint and
 * stateImage both go through state, so colour and picture agree.
 */
#include "platform/ui/selectable.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

UiSystem* Selectable::ui() const { return runtime().system<UiSystem>(); }

bool Selectable::isFocused() const {
  UiSystem* system = ui();
  return system && system->focused() == this;
}

Selectable::State Selectable::state() const {
  // Order decides when several hold: a disabled widget stays Disabled though pressed, and a
  // pressed one that has focus shows Pressed.
  if (!interactable) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (isFocused()) return State::Highlighted;
  return State::Normal;
}

Color Selectable::tint() const {
  switch (state()) {
    case State::Normal: return normalColor;
    case State::Highlighted: return highlightedColor;
    case State::Pressed: return pressedColor;
    case State::Disabled: return disabledColor;
  }
  return normalColor;
}

const std::string& Selectable::stateImage(const std::string& own) const {
  const std::string* swap = nullptr;
  switch (state()) {
    case State::Normal: break;
    case State::Highlighted: swap = &highlightedImage; break;
    case State::Pressed: swap = &pressedImage; break;
    case State::Disabled: swap = &disabledImage; break;
  }
  // The result refers to a member or to `own`, so `own` must outlive its use.
  return swap && !swap->empty() ? *swap : own;
}

}  // namespace ashblade
