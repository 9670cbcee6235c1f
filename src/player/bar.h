#pragma once
// A character's health bar: an image whose fill glides towards the value, and a percentage text
// that follows the value at once.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ashblade {

class Bar : public Component {
 public:
  /// The image widget on the bar's own object (set-up).
  Ref<Image> content;
  /// Shows the value with a percent sign.
  Ref<Text> text;
  /// Smoothing rate of the fill, per second.
  float Speed = 0;

  int MyMaxValue() const { return _myMaxValue; }
  void setMyMaxValue(int value) { _myMaxValue = value; }
  float FillAmount() const { return _fillAmountValue; }
  /// Clamped to 0 … MyMaxValue.
  void setFillAmount(float value);
  /// MyMaxValue = MaxHealth; the shown value = Health clamped to 0 … MaxHealth.
  void SetValueBar(float Health, int MaxHealth);

  void onStart() override;
  void onUpdate() override;

  static void describe(TypeBuilder<Bar>& t);

 private:
  int _myMaxValue = 0;
  float _fillAmountValue = 0;
  // The value the text shows, and the text it was set on.
  float textValue_ = 0;
  Ref<Text> textShownOn_;
};

}  // namespace ashblade
