#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace ashblade {

float Slider::constrained(float v) const {
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float next = constrained(v);
  if (next == value_) return;
  value_ = next;
  refreshVisuals();
  invokeBindings(runtime(), onValueChanged, MethodArg(value_));
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& l : listeners) l(value_);
}

void Slider::setValueWithoutNotify(float v) {
  // While content is being read the range may not be set yet; onCreate constrains the value.
  value_ = live_ ? constrained(v) : v;
  refreshVisuals();
}

// A changed range or rounding keeps the value inside it, telling listeners if that moved it
// (not while content is being read: nothing is listening yet).
void Slider::setMinValue(float v) {
  min_ = v;
  if (live_) setValue(value_);
}

void Slider::setMaxValue(float v) {
  max_ = v;
  if (live_) setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  whole_ = whole;
  if (live_) setValue(value_);
}

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) { setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::refreshVisuals() {
  float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (UiRect* fill = fillRect.get()) fill->setAnchorMax({t, fill->anchorMax().y});
  if (UiRect* handle = handleRect.get()) {
    handle->setAnchorMin({t, handle->anchorMin().y});
    handle->setAnchorMax({t, handle->anchorMax().y});
  }
}

void Slider::onCreate() {
  live_ = true;
  setValueWithoutNotify(value_);
}

void Slider::setFromScreen(float screenX) {
  Rect r = getComponent<UiRect>() ? getComponent<UiRect>()->screenRect() : Rect{};
  if (r.w <= 0) return;
  setNormalizedValue((screenX - r.x) / r.w);
}

void Slider::onPointerDown() {
  if (!interactable) return;
  pressed_ = true;
  if (UiSystem* system = ui())
    if (auto at = system->pointerPosition()) setFromScreen(at->x);
}

void Slider::onPointerDrag() {
  if (!pressed_ || !interactable) return;
  if (UiSystem* system = ui())
    if (auto at = system->pointerPosition()) setFromScreen(at->x);
}

void Slider::onPointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  if (!interactable) return;
  if (UiSystem* system = ui())
    if (auto at = system->pointerPosition()) setFromScreen(at->x);
}

bool Slider::move(int direction) {
  float step = whole_ ? 1.0f : std::abs(max_ - min_) * 0.1f;
  setValue(value_ + direction * step * (max_ >= min_ ? 1.0f : -1.0f));
  return true;
}

}  // namespace ashblade
