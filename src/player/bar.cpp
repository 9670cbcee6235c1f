#include "player/bar.h"

#include <algorithm>
#include <string>

#include "platform/core/number_text.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Bar::setFillAmount(float value) {
  _fillAmountValue = value > static_cast<float>(_myMaxValue) ? static_cast<float>(_myMaxValue) : std::max(value, 0.0f);
}

void Bar::SetValueBar(float Health, int MaxHealth) {
  _myMaxValue = MaxHealth;
  _fillAmountValue = Health > static_cast<float>(MaxHealth) ? static_cast<float>(MaxHealth) : std::max(Health, 0.0f);
}

void Bar::onStart() { content = getComponent<Image>(); }

void Bar::onUpdate() {
  // A percentage bar: the target divides by 100 whatever the maximum is.
  float factor = std::clamp(runtime().time().deltaTime() * Speed, 0.0f, 1.0f);
  float shown = content->fillAmount();
  content->setFillAmount(shown + (_fillAmountValue * 0.01f - shown) * factor);
  // The text is made again only when the value changed: every enemy has a bar, every frame.
  if (!(text == textShownOn_) || _fillAmountValue != textValue_) {
    text->setText(shortestText(_fillAmountValue) + "%");
    textValue_ = _fillAmountValue;
    textShownOn_ = text;
  }
}

}  // namespace ashblade
